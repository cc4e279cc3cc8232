#include "Level_Class/Level1.h"

#include "Level_Class/RoomContext.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

namespace {
constexpr int kDialFrames = 10;
constexpr int kDialOpenDelayMs = 1000;
constexpr int kCloseDelayMs = 50;
}  // namespace

Handler Level1::L1_FRAME1_SUBMC_CLICKFUN(Clip target, int expected) {
    return itemHandler(zoomShotHit(), target, target.child("hitMc"), expected);
}

Handler Level1::L1_FRAME1_SUBMC_CLICKFUN_Long(Clip target, int expected) {
    return itemHandler(longShotHit(), target, target.child("hitMc"), expected);
}

Handler Level1::L1_FRAME1_SUBMC_SAME_CLICKFUN(Clip target, Clip hitArea, int expected) {
    return itemHandler(zoomShotSameHit(1), target, hitArea, expected);
}

void Level1::armHit(Clip content, int object) {
    Clip hit = content.child("hitMc");
    hit.setButtonMode(true);
    hit.on(EventType::Tap, L1_FRAME1_SUBMC_CLICKFUN(content, object));
}

void Level1::showMarkers(Clip clip, int hits) {
    for (int i = 1; i <= 3; ++i) clip.child("s" + std::to_string(i)).setVisible(i <= hits);
}

void Level1::ZoomScriptFun() {
    for (int k : {1, 5, 13, 14}) wireObject(CLIP.child("obj" + std::to_string(k) + "_0"));
    M1FUN();
    M2FUN();
    M3FUN();
    M4FUN();
    M5FUN();
    M6FUN();
    M7FUN();
    M8FUN();
    M9FUN();
    M10FUN();
    M11FUN();
    CLIP.child("gh").gotoAndStop(1);
}

void Level1::afterZoomScript() { g.innerWin.InnerWindowFun(MAIN_CLIP, CLIP, *MAIN_CLASS); }

// m1: a drawer opened with object 1; it holds object 2.
void Level1::M1FUN() {
    hotspot(1,
            [this] {
                m(1).gotoAndStop("a1");
                Clip mirror = m(1).child("m1_2");
                if (event(kDrawerOpened)) {
                    mirror.gotoAndStop("a2");
                    hideIfTaken(mirror.child("obj2_0"), 2);
                } else {
                    mirror.gotoAndStop("a1");
                }
            },
            [this] {
                m(1).gotoAndStop("a2");
                Clip c = m(1).child("m1_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kDrawerOpened)) return c.gotoAndStop("a3");
                                c.gotoAndStop("a1");
                                armHit(c, 1);
                            }},
                           {"a2",
                            [this] {
                                setEvent(kDrawerOpened);
                                lock();
                            }},
                           {"a3", [this, c]() {
                                c.gotoAndStop("a3");
                                unlock();
                                wireObject(c.child("obj2_0"));
                            }}});
            });
}

// m2: objects 3 and 4 lie in its close-up.
void Level1::M2FUN() {
    hotspot(2,
            [this] {
                m(2).gotoAndStop("a1");
                hideIfTaken(m(2).child("obj3_0"), 3);
                hideIfTaken(m(2).child("obj4_0"), 4);
            },
            [this] {
                m(2).gotoAndStop("a2");
                Clip c = m(2).child("m2_1");
                labels(c, {{"a1", [this, c]() {
                                c.gotoAndStop("a1");
                                wireObject(c.child("obj3_0"));
                                wireObject(c.child("obj4_0"));
                            }}});
            });
}

// m3: a wheel fitted with object 11, then turned; turning it opens m4.
void Level1::M3FUN() {
    hotspot(3,
            [this] {
                m(3).gotoAndStop("a1");
                Clip mirror = m(3).child("m3_2");
                if (event(kWheelTurned)) {
                    mirror.gotoAndStop("a2");
                    refresh();
                } else {
                    mirror.gotoAndStop(event(kWheelFitted) ? "a2" : "a1");
                }
            },
            [this] {
                m(3).gotoAndStop("a2");
                Clip c = m(3).child("m3_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kWheelTurned)) return c.gotoAndStop("a4");
                                if (event(kWheelFitted)) return c.gotoAndStop("a2");
                                c.gotoAndStop("a1");
                                armHit(c, 11);
                            }},
                           {"a2",
                            [this, c]() {
                                c.gotoAndStop("a2");
                                setEvent(kWheelFitted);
                                armTap(c.child("clickMc"), [this, c]() {  // click_wheel
                                    setEvent(kWheelTurned);
                                    c.gotoAndPlay("a3");
                                });
                            }},
                           {"a3", [this] { lock(); }},
                           {"a4", [this, c]() {
                                c.gotoAndStop("a4");
                                unlock();
                                if (!once(kWheelGuard)) return;
                                m(4).child("obj12_0").setVisible(true);
                                setComplete(4, 0);
                                setComplete(3, 1);
                                m(11).gotoAndStop(2);
                                closeZoomAfter(kCloseDelayMs);
                            }}});
            });
}

// m4: opened by the wheel; its zoom view holds object 12 itself.
void Level1::M4FUN() {
    hotspot(4,
            [this] {
                m(4).gotoAndStop("a1");
                m(4).child("obj12_0").setVisible(event(kWheelTurned) && !taken(12));
            },
            [this] {
                m(4).gotoAndStop("a2");
                wireObject(m(4).child("obj12_0"));
            });
}

// m5: a dial lock in a nested close-up; the window's view of item 4 shows its code.
void Level1::M5FUN() {
    hotspot(5,
            [this] {
                m(5).gotoAndStop("a1");
                Clip mirror = m(5).child("m5_2");
                if (event(kDialOpened)) {
                    mirror.gotoAndStop("a2");
                    hideIfTaken(mirror.child("obj5_0"), 8);  // the mirror's picture of object 8
                } else {
                    mirror.gotoAndStop("a1");
                }
            },
            [this] {
                m(5).gotoAndStop("a2");
                Clip c = m(5).child("m5_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kDialOpened)) return c.gotoAndStop("a4");
                                c.gotoAndStop("a1");
                                armNested(c, c.child("clickmc"));
                            }},
                           {"a2",
                            [this, c]() {
                                if (event(kDialOpened)) return c.gotoAndStop("a4");
                                c.gotoAndStop("a2");
                                for (int i = 1; i <= 4; ++i) {
                                    c.child("f" + std::to_string(i)).stop();
                                    Clip button = c.child("c" + std::to_string(i));
                                    button.gotoAndStop(1);
                                    armPart(button, i, [this, c](Clip b) { turnDial(c, int(b.value("num"))); });
                                }
                            }},
                           {"a3",
                            [this] {
                                setEvent(kDialOpened);
                                clearNested();
                            }},
                           {"a4", [this, c]() {
                                c.gotoAndStop("a4");
                                unlock();
                                wireObject(c.child("obj8_0"));
                            }}});
            });
}

void Level1::turnDial(Clip c, int i) {
    Clip dial = c.child("f" + std::to_string(i));
    dial.gotoAndStop(dial.currentFrame() >= kDialFrames ? 1 : dial.currentFrame() + 1);
    for (int d = 1; d <= 4; ++d)
        if (c.child("f" + std::to_string(d)).currentFrame() != kDialTarget[d]) return;
    if (!event(kDialClue)) return;
    for (int d = 1; d <= 4; ++d) disarm(c.child("c" + std::to_string(d)));
    setEvent(kDialOpened);
    g.inventory.PANNAL_SPLICE_FUN(4, *MAIN_CLASS);
    lock();
    g.stage.after(kDialOpenDelayMs, [this, c]() {
        unlock();
        c.gotoAndPlay("a3");
    });
}

// m6: three copies of object 10 fill it; the third opens it and shows object 11.
void Level1::M6FUN() {
    hotspot(6,
            [this] {
                m(6).gotoAndStop("a1");
                Clip mirror = m(6).child("m6_2");
                if (event(kCopiesUsed)) {
                    mirror.gotoAndStop("a2");
                    hideIfTaken(mirror.child("obj11_0"), 11);
                } else {
                    mirror.gotoAndStop("a1");
                    showMarkers(mirror, MAIN_CLASS->hitCount(10));
                }
            },
            [this] {
                m(6).gotoAndStop("a2");
                Clip c = m(6).child("m6_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kCopiesUsed)) return c.gotoAndStop("a2");
                                c.gotoAndStop("a1");
                                showMarkers(c, MAIN_CLASS->hitCount(10));
                                Clip hit = c.child("hitMc");
                                hit.setButtonMode(true);
                                hit.on(EventType::Tap, L1_FRAME1_SUBMC_SAME_CLICKFUN(c, hit, 10));
                            }},
                           {"a2", [this, c]() {
                                c.gotoAndStop("a2");
                                setEvent(kCopiesUsed);
                                unlock();
                                wireObject(c.child("obj11_0"));
                            }}});
            });
}

// m7: opened by a tap on its mirror in the long shot; inside, objects 9 and 7 open it in two steps.
void Level1::M7FUN() {
    hotspot(7,
            [this] {
                m(7).gotoAndStop("a1");
                Clip mirror = m(7).child("m7_2");
                mirror.gotoAndStop(event(kMirrorOpened) ? "a3" : "a1");
                m7MirrorScripts(mirror);
                if (event(kMirrorOpened)) CLIP.child("gh").gotoAndStop(2);
            },
            [this] {
                m(7).gotoAndStop("a2");
                Clip c = m(7).child("m7_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kM7Second)) return c.gotoAndStop("a5");
                                if (event(kM7First)) return c.gotoAndStop("a3");
                                c.gotoAndStop("a1");
                                armHit(c, 9);
                            }},
                           {"a2",
                            [this] {
                                setEvent(kM7First);
                                lock();
                            }},
                           {"a3",
                            [this, c]() {
                                c.gotoAndStop("a3");
                                unlock();
                                if (event(kM7Second)) return c.gotoAndStop("a5");
                                armHit(c, 7);  // a fresh hitMc: the art places a new one here
                            }},
                           {"a4",
                            [this] {
                                setEvent(kM7Second);
                                lock();
                            }},
                           {"a5", [this, c]() {
                                c.gotoAndStop("a5");
                                unlock();
                                for (int d = 1; d <= 3; ++d) wireCopy(c.child("obj10_" + std::to_string(d)), 10, d);
                            }}});
            });
}

void Level1::m7MirrorScripts(Clip mirror) {
    labels(mirror, {{"a1",
                     [this, mirror]() {
                         if (event(kMirrorOpened)) return mirror.gotoAndStop("a3");
                         mirror.gotoAndStop("a1");
                         armTap(mirror.child("clickmc"), [this, mirror]() {
                             setEvent(kMirrorOpened);
                             mirror.gotoAndPlay("a2");
                         });
                     }},
                    {"a2", [this] { lock(); }},
                    {"a3", [this, mirror]() {
                         unlock();
                         mirror.gotoAndStop("a3");
                         if (event(kMirrorOpened) && m(7).currentFrame() == 1 && mirror.currentLabel() == "a3")
                             CLIP.child("gh").gotoAndStop(2);
                         if (once(kMirrorGuard)) {
                             setComplete(7, 0);
                             refresh();
                         }
                         if (event(kM7Second)) mirror.child("s2").setVisible(false);
                         if (event(kM7First)) mirror.child("s1").setVisible(false);
                         for (int d = 1; d <= 3; ++d)
                             if (MAIN_CLASS->copyTaken(10, d) == 1) mirror.child("obj10_" + std::to_string(d)).setVisible(false);
                     }}});
}

// m8: object 8 opens it; it holds object 9.
void Level1::M8FUN() {
    hotspot(8,
            [this] {
                m(8).gotoAndStop("a1");
                Clip mirror = m(8).child("m8_2");
                if (event(kM8Done)) {
                    mirror.gotoAndStop("a2");
                    hideIfTaken(mirror.child("obj9_0"), 9);
                } else {
                    mirror.gotoAndStop("a1");
                }
            },
            [this] {
                m(8).gotoAndStop("a2");
                Clip c = m(8).child("m8_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kM8Done)) return c.gotoAndStop("a3");
                                c.gotoAndStop("a1");
                                armHit(c, 8);
                            }},
                           {"a2",
                            [this] {
                                setEvent(kM8Done);
                                lock();
                            }},
                           {"a3", [this, c]() {
                                c.gotoAndStop("a3");
                                unlock();
                                wireObject(c.child("obj9_0"));
                            }}});
            });
}

// m9: object 12 opens the way to level 2.
void Level1::M9FUN() {
    hotspot(9,
            [this] {
                m(9).gotoAndStop("a1");
                m(9).child("m9_2").gotoAndStop(event(kWayOut) ? "a2" : "a1");
            },
            [this] {
                m(9).gotoAndStop("a2");
                Clip c = m(9).child("m9_1");
                labels(c, {{"a1",
                            [this, c]() {
                                if (event(kWayOut)) return c.gotoAndStop("a3");
                                c.gotoAndStop("a1");
                                armHit(c, 12);
                            }},
                           {"a2",
                            [this] {
                                setEvent(kWayOut);
                                lock();
                            }},
                           {"a3", [this, c]() {
                                c.gotoAndStop("a3");
                                unlock();
                                showArrow(RightBtn);
                                closeZoom();
                            }}});
            });
}

// m10: a long-shot target for object 6 (from the window); it shows object 7.
void Level1::M10FUN() {
    Clip t = m(10);
    labels(t, {{"a1",
                [this, t]() {
                    if (event(kLongTargetDone)) return t.gotoAndStop("a3");
                    t.gotoAndStop("a1");
                    Clip hit = t.child("hitMc");
                    hit.setButtonMode(true);
                    hit.on(EventType::Tap, L1_FRAME1_SUBMC_CLICKFUN_Long(t, 6));
                }},
               {"a2",
                [this] {
                    setEvent(kLongTargetDone);
                    lock();
                }},
               {"a3", [this, t]() {
                    t.gotoAndStop("a3");
                    unlock();
                    wireObject(t.child("obj7_0"));
                }}});
}

// m11: a long-shot clip the wheel of m3 changes.
void Level1::M11FUN() {
    Clip c = m(11);
    labels(c, {{"a1",
                [this, c]() {
                    c.gotoAndStop("a1");
                    if (event(kWheelTurned)) c.gotoAndStop("a2");
                }},
               {"a2", [c]() { c.gotoAndStop("a2"); }}});
}

}  // namespace game
