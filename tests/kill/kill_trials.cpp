// The kill test: the game, saving often (tests/kill/saves_often.play), is killed with SIGKILL at
// a chosen write, sync, truncation, rename or deletion of its save folder (kill_points.cpp,
// preloaded), and the save it leaves must be whole and the last one committed:
//
//   1. One run without a kill counts the calls (T) and keeps a copy of save.db at every commit.
//   2. Each trial kills a fresh run at a random call N in 1..T. The folder left behind must pass
//      "PRAGMA integrity_check" and hold exactly the rows of the last commit before call N (none
//      when there was none).
//   3. The game then starts from a copy of that folder: it keeps the file (no damaged copy), its
//      session record holds the stored score, clock and game part, and it plays on.
//
//   With --end-of-game (a script that plays to the score page and into the new game it offers),
//   the kill falls among the script's last --last calls, and the save left must be either the
//   finished game (part two; the next start continues it in its last room saved) or the fresh
//   start (nothing, or a new game in part one): never a mix of the two.
//
//   kill_trials --game EXE --preload LIB --script PLAY --work DIR [--trials N] [--seed S]
//               [--end-of-game] [--last N]
//
// A failed trial keeps its folder under DIR and names it; passed ones are removed.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Args {
    std::string game, preload, script, work;
    int trials = 100;
    unsigned seed = 1;
    bool endOfGame = false;
    long last = 0;  // kill only among the last N calls (0: any)
};

using Rows = std::map<std::pair<std::string, std::string>, std::string>;  // (store, field) -> value

// Runs the game headless on `script` with `saveDir`, the preload and the given environment.
// Returns the wait status; the output goes to `log`.
int runGame(const Args& a, const std::string& script, const std::string& saveDir,
            const std::vector<std::pair<std::string, std::string>>& env, const std::string& log) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        setenv("LD_PRELOAD", a.preload.c_str(), 1);
        setenv("TD_KILL_DIR", saveDir.c_str(), 1);
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execl(a.game.c_str(), a.game.c_str(), "--headless", "--script", script.c_str(), "--save-dir", saveDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the rows of a save file after an integrity check; false with `why` when it fails. A file
// that does not exist, is empty, or has no table yet reads as no rows.
bool readSave(const std::string& path, Rows& rows, std::string& why) {
    rows.clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "?");
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    sqlite3_stmt* st = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) verdict += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    if (verdict != "ok") {
        why = "integrity_check: " + verdict;
        ok = false;
    }
    bool hasTable = false;
    if (ok && sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'fields'", -1, &st, nullptr) == SQLITE_OK) {
        hasTable = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    if (ok && hasTable) {
        if (sqlite3_prepare_v2(db, "SELECT store, field, value FROM fields", -1, &st, nullptr) == SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
                rows[{text(0), text(1)}] = text(2);
            }
            if (rc != SQLITE_DONE) {
                why = std::string("reading the rows: ") + sqlite3_errmsg(db);
                ok = false;
            }
            sqlite3_finalize(st);
        } else {
            why = std::string("reading the rows: ") + sqlite3_errmsg(db);
            ok = false;
        }
    }
    sqlite3_close(db);
    return ok;
}

std::string describe(const Rows& rows) {
    std::string s;
    for (auto& [k, v] : rows) s += "    " + k.first + "." + k.second + " = " + v + "\n";
    return s.empty() ? "    (no rows)\n" : s;
}

// The number from a stored value as the script's `expect session` compares it ("477.0" -> "477").
std::string asNumber(const std::string& stored) {
    double d = std::strtod(stored.c_str(), nullptr);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// The level of the part marked current (0) in a stored GLOBE_ARR, 0 when there is none.
int currentLevel(const Rows& rows, const std::string& store) {
    auto it = rows.find({store, "GLOBE_ARR"});
    if (it == rows.end()) return 0;
    auto marks = nlohmann::json::parse(it->second, nullptr, false);
    for (std::size_t i = 1; marks.is_array() && i < marks.size(); ++i)
        if (marks[i].is_number() && marks[i].get<double>() == 0) return int(i);
    return 0;
}

bool hasStore(const Rows& rows, const std::string& store) {
    for (auto& [k, v] : rows)
        if (k.first == store) return true;
    return false;
}

// What the next start must show after a kill at the end of the game: the lines of a script that
// checks it, or "" with `why` when the save is a mix of the finished game and the fresh start.
std::string endOfGameChecks(const Rows& rows, std::string& why) {
    const std::string session = "tarrowglobe77", one = "aqhvmkozmysb6yksav", two = "xpahdkgrbfjym566";
    auto part = rows.find({session, "Parts_Completed"});
    const std::string parts = part == rows.end() ? "" : asNumber(part->second);
    if (parts == "2" && hasStore(rows, two) && currentLevel(rows, two) > 0)
        return "expect play_btn frame 2\ntap play_btn\nexpect screen a6\nexpect session Parts_Completed 2\nexpect @level frame " +
               std::to_string(currentLevel(rows, two)) + "\n";
    if (!hasStore(rows, session) && !hasStore(rows, one) && !hasStore(rows, two))
        return "expect play_btn frame 1\ntap play_btn\nexpect screen a3\ntap next_btns\nexpect screen a6\nexpect @level frame 1\n";
    if (parts == "1" && hasStore(rows, one) && !hasStore(rows, two) && currentLevel(rows, one) > 0)
        return "expect play_btn frame 2\ntap play_btn\nexpect screen a6\nexpect session Parts_Completed 1\nexpect @level frame " +
               std::to_string(currentLevel(rows, one)) + "\n";
    why = "the save is neither the finished game nor the fresh start:\n" + describe(rows);
    return "";
}

bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--end-of-game") {
            a.endOfGame = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string v = argv[i + 1];
        if (k == "--game") a.game = v;
        else if (k == "--preload") a.preload = v;
        else if (k == "--script") a.script = v;
        else if (k == "--work") a.work = v;
        else if (k == "--trials") a.trials = std::atoi(v.c_str());
        else if (k == "--seed") a.seed = unsigned(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "--last") a.last = std::atol(v.c_str());
        else return false;
    }
    return !a.game.empty() && !a.preload.empty() && !a.script.empty() && !a.work.empty() && a.trials > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parseArgs(argc, argv, a)) {
        std::cerr << "usage: kill_trials --game EXE --preload LIB --script PLAY --work DIR [--trials N] [--seed S]\n";
        return 2;
    }
    a.work = fs::absolute(a.work).string();
    fs::remove_all(a.work);
    fs::create_directories(a.work + "/reference/saves");
    fs::create_directories(a.work + "/reference/commits");

    // 1. The reference run: how many calls, and the file at every commit.
    std::string ref = a.work + "/reference";
    int status = runGame(a, a.script, ref + "/saves",
                         {{"TD_KILL_COUNT", ref + "/count"}, {"TD_KILL_SNAPSHOTS", ref + "/commits"}}, ref + "/log");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "the run without a kill failed:\n" << slurp(ref + "/log");
        return 1;
    }
    long total = std::atol(slurp(ref + "/count").c_str());
    std::map<long, Rows> commits;  // call number of the commit -> rows
    for (auto& e : fs::directory_iterator(ref + "/commits")) {
        std::string why;
        Rows rows;
        if (!readSave(e.path().string(), rows, why)) {
            std::cerr << "the copy " << e.path() << " made at a commit is not whole: " << why << "\n";
            return 1;
        }
        commits[std::atol(e.path().stem().c_str())] = rows;
    }
    if (total <= 0 || commits.size() < 2) {
        std::cerr << "the run without a kill made " << total << " calls and " << commits.size()
                  << " commits: the preloaded counter does not see the saves\n";
        return 1;
    }
    std::cout << "the script makes " << total << " counted calls and " << commits.size() << " commits\n";

    std::mt19937 rng(a.seed);
    std::uniform_int_distribution<long> pick(a.last > 0 && a.last < total ? total - a.last + 1 : 1, total);
    int failed = 0;
    for (int t = 1; t <= a.trials; ++t) {
        long at = pick(rng);
        std::string dir = a.work + "/trial-" + std::to_string(t) + "-at-" + std::to_string(at);
        fs::create_directories(dir + "/saves");
        std::string why;
        auto fail = [&](const std::string& reason) {
            std::cerr << "trial " << t << ", killed at call " << at << " of " << total << ": " << reason << "\n    kept in "
                      << dir << "\n";
            ++failed;
        };

        // 2. Killed at call `at`.
        status = runGame(a, a.script, dir + "/saves", {{"TD_KILL_AT", std::to_string(at)}}, dir + "/killed.log");
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            fail("the game was not killed:\n" + slurp(dir + "/killed.log"));
            continue;
        }
        // What the game will see, kept apart from the copy checked here (opening it rolls back).
        fs::copy(dir + "/saves", dir + "/continued", fs::copy_options::recursive);
        Rows expected, got;
        auto last = commits.lower_bound(at);  // the first commit at or after the kill did not happen
        if (last != commits.begin()) expected = std::prev(last)->second;
        if (!readSave(dir + "/saves/save.db", got, why)) {
            fail(why);
            continue;
        }
        if (got != expected) {
            fail("the file does not hold the last committed save; it holds\n" + describe(got) + "  instead of\n" +
                 describe(expected));
            continue;
        }

        // 3. The game goes on from it.
        std::string checks;
        if (a.endOfGame && (checks = endOfGameChecks(got, why)).empty()) {
            fail(why);
            continue;
        }
        std::string script = dir + "/continue.play";
        {
            std::ofstream out(script);
            out << "# The game starts from the save the kill left and plays on.\nwait 3100\n";
            for (const char* field : {"score", "timeCnt", "Parts_Completed"}) {
                auto it = expected.find({"tarrowglobe77", field});
                if (it != expected.end()) out << "expect session " << field << " " << asNumber(it->second) << "\n";
            }
            out << (checks.empty() ? "tap play_btn\n" : checks) << "settle\nkey Back\nwait 1000\n";
        }
        status = runGame(a, script, dir + "/continued", {}, dir + "/continued.log");
        std::string log = slurp(dir + "/continued.log");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail("the game did not go on from the save:\n" + log);
            continue;
        }
        bool keptAside = false;
        for (auto& e : fs::directory_iterator(dir + "/continued"))
            keptAside |= e.path().filename().string().find("damaged") != std::string::npos;
        if (keptAside || log.find("damaged") != std::string::npos) {
            fail("the game set the save aside as damaged:\n" + log);
            continue;
        }
        if (!readSave(dir + "/continued/save.db", got, why)) {
            fail("after going on: " + why);
            continue;
        }
        fs::remove_all(dir);
    }
    std::cout << a.trials - failed << " of " << a.trials << " trials left a whole save, the last committed one\n";
    return failed ? 1 : 0;
}
