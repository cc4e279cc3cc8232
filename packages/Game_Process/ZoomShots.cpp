#include "Game_Process/ZoomShots.h"

#include "Game_Process/PlayContext.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

Clip ZoomShots::hotspot(int n) const { return ZoomMC.child("m" + std::to_string(n)); }

void ZoomShots::ZOOM_CALL_FUN(Clip zoomClip, int first, int last, PartRecord& record) {
    ZoomMC = zoomClip;
    GC_MAXNUM = first;
    GC_MINNUM = last;
    GLOBE_CLASS = &record;
    // Hotspots never play by themselves. Each gets its number and stacking index on every pass,
    // so Auto_Zoom has them even when the pass below only reopens a saved zoom view.
    for (int n = first; n <= last; ++n) {
        Clip m = hotspot(n);
        m.stop();
        m.setValue("pid", n);
        m.setValue("ind", zoomClip.childIndex(m));
    }
    if (record.TopCount != 0) {
        if (!(MClip == hotspot(record.TopCount))) ++viewChanges;  // a pass over the open view keeps it
        MClip = hotspot(record.TopCount);
        MClip.stop();
        MClip.bringToFront();
        MClip.gotoAndStop(2);
        DOWNPRESSED = true;
        g.navigation.NAVIGATION_FUN(zoomClip.parent());
        return;
    }
    int overall = g.shell.LEVEL_NUM + (g.records.com.part() == 2 ? kLevelsPerPart : 0);
    const Handler pressed = Handler::of<&ZoomShots::ZoomPressedFun>(this);
    for (int n = first; n <= last; ++n) {
        Clip m = hotspot(n);
        g.records.ZoomCheckMcFun(n, record, overall);
        bool armed = m.currentFrame() == 1 && record.CompleteArr[n] == 0;
        m.setButtonMode(armed);
        if (armed)
            m.on(EventType::Tap, pressed);
        else
            m.off(EventType::Tap, pressed);
    }
}

void ZoomShots::refresh() {
    if (GLOBE_CLASS) ZOOM_CALL_FUN(ZoomMC, GC_MAXNUM, GC_MINNUM, *GLOBE_CLASS);
}

void ZoomShots::ZoomPressedFun(const display::Event& e) { open(*e.current); }

void ZoomShots::Auto_Zoom(Clip m) { open(m); }

void ZoomShots::open(Clip m) {
    if (!m || !GLOBE_CLASS) return;
    ++viewChanges;
    MClip = m;
    m.off(EventType::Tap, Handler::of<&ZoomShots::ZoomPressedFun>(this));
    m.setButtonMode(false);
    m.bringToFront();
    DOWNPRESSED = true;
    GLOBE_CLASS->IdNum = int(m.value("ind"));
    GLOBE_CLASS->TopCount = int(m.value("pid"));
    m.gotoAndStop(2);
    g.navigation.NAVIGATION_FUN(ZoomMC.parent());
}

void ZoomShots::putBack() {
    ++viewChanges;
    ZoomMC.setChildIndex(MClip, GLOBE_CLASS ? GLOBE_CLASS->IdNum : 0);
    DOWNPRESSED = false;
    if (GLOBE_CLASS) {
        GLOBE_CLASS->IdNum = 0;
        GLOBE_CLASS->TopCount = 0;
    }
    // The nested close-up goes with its zoom view: a later DownBtn must not act on it.
    clearNested();
    MClip.gotoAndStop(1);
}

void ZoomShots::RESETFUN() {
    if (!MClip) return;
    putBack();
    MClip = Clip();
    g.inventory.RESET_FUN();
    g.inventory.RESET_GO_FUN();
    refresh();
    g.navigation.NAVIGATION_FUN(ZoomMC.parent());
}

void ZoomShots::FINRES_FUN() {
    // A delayed close that finds no zoom view open (DownBtn came first) closes nothing.
    if (!MClip) return;
    putBack();
    g.shell.BtnMcArray[DownBtn].setVisible(false);
    MClip = Clip();
    g.navigation.NAVIGATION_FUN(ZoomMC.parent());
}

void ZoomShots::clearNested() {
    DOWNPARENT_PRESSED = false;
    DOWNPARENT_CLIP = Clip();
}

}  // namespace game
