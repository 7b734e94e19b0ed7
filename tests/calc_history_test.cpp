// calc's history file without a terminal: what it keeps, libedit's format both ways, sessions that
// add at once, and what is found at its place (a link, a folder, a file of another kind).

#include <histedit.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_history.hpp"
#include "child_process.hpp"

namespace {

using Lines = std::vector<std::string>;

// LC_CTYPE for the scope: strvis writes bytes beyond ASCII by it, as libedit does, so both are
// tried.
class CharacterLocale {
public:
    explicit CharacterLocale(const char* name) { ok_ = std::setlocale(LC_CTYPE, name) != nullptr; }
    ~CharacterLocale() { std::setlocale(LC_CTYPE, "C"); }
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

private:
    bool ok_;
};

constexpr const char* locales[] = {"C", "C.UTF-8"};

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The file's lines as they stand in it, the first one too.
Lines lines_in(const std::string& path) {
    std::istringstream in(test_support::slurp(path));
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A history file as an older calc left it, through libedit's own H_SAVE.
void save_with_libedit(const std::string& path, const Lines& lines) {
    History* h = history_init();
    HistEvent event;
    history(h, &event, H_SETSIZE, 1000);
    for (const std::string& line : lines) history(h, &event, H_ENTER, line.c_str());
    history(h, &event, H_SAVE, path.c_str());
    history_end(h);
}

// What libedit's H_LOAD makes of a file, oldest first.
Lines load_with_libedit(const std::string& path) {
    History* h = history_init();
    HistEvent event;
    history(h, &event, H_SETSIZE, 1000);
    Lines lines;
    if (history(h, &event, H_LOAD, path.c_str()) >= 0)
        for (int got = history(h, &event, H_LAST); got >= 0; got = history(h, &event, H_PREV))
            lines.emplace_back(event.str);
    history_end(h);
    return lines;
}

mode_t mode_of(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

class CalcHistory : public testing::Test {
protected:
    void SetUp() override {
        char dir_template[] = "/tmp/calc_history_XXXXXX";
        dir_ = mkdtemp(dir_template);
        path_ = dir_ + "/history";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void add_all(const Lines& lines, std::size_t bound = calc::history_bound) const {
        for (const std::string& line : lines) ASSERT_EQ(calc::add_to_history(path_, line, bound), "") << line;
    }
    [[nodiscard]] Lines read(std::size_t bound = calc::history_bound) const {
        const calc::HistoryRead r = calc::read_history(path_, bound);
        EXPECT_EQ(r.failure, "");
        return r.lines;
    }
    // What is in the folder beside the history and its lock: a file left from a write, say.
    [[nodiscard]] Lines others_in_folder() const {
        Lines names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename();
            if (name != "history" && name != "history.lock") names.push_back(name);
        }
        return names;
    }

    std::string dir_;
    std::string path_;
};

// Lines whose bytes the format must escape or keep, each back as it was typed.
const Lines awkward_lines = {
    "6*7",
    "  1 + 2",  // white space at either end, which libedit's own reader would drop unescaped
    "1 + 2  ",
    "1\t+\t2",
    "2\u00D74",
    "back\\slash",
    "\\040",  // a backslash and what an escaped space is written as
    "\\",
    "_HiStOrY_V2_",  // the first line's text, as a line
    "esc \x1b[A cr \r del \x7f",
    "bad \xC3 x \xFF y \x80",  // not UTF-8
    std::string("nul \0 x", 7),
};

TEST_F(CalcHistory, LinesComeBackAsTyped) {
    for (const char* locale : locales) {
        const CharacterLocale in_locale(locale);
        ASSERT_TRUE(in_locale.ok()) << locale;
        std::filesystem::remove(path_);
        add_all(awkward_lines);
        EXPECT_EQ(read(), awkward_lines) << locale;
        EXPECT_EQ(lines_in(path_).size(), awkward_lines.size() + 1) << locale;  // each on a line
        EXPECT_EQ(lines_in(path_).front(), "_HiStOrY_V2_") << locale;
    }
}

// An older calc wrote its history through libedit: the lines of a user's file carry over.
TEST_F(CalcHistory, ReadsTheFilesThatLibeditWrites) {
    for (const char* locale : locales) {
        const CharacterLocale in_locale(locale);
        ASSERT_TRUE(in_locale.ok()) << locale;
        Lines lines(awkward_lines.begin(), awkward_lines.end() - 1);  // libedit's lines end at a NUL
        save_with_libedit(path_, lines);
        EXPECT_EQ(read(), lines) << locale;
    }
}

// And libedit reads calc's, so that an older calc, or another program, recalls its lines.
TEST_F(CalcHistory, LibeditReadsTheFilesWritten) {
    const CharacterLocale in_locale("C.UTF-8");
    ASSERT_TRUE(in_locale.ok());
    Lines utf8;  // libedit refuses what is not UTF-8 in a UTF-8 locale
    for (const std::string& line : awkward_lines)
        if (calc::recallable(line) == line) utf8.push_back(line);
    add_all(utf8);
    EXPECT_EQ(load_with_libedit(path_), utf8);
}

TEST_F(CalcHistory, KeepsTheNewestLinesUpToTheBound) {
    constexpr std::size_t bound = 5;
    for (const std::size_t added : {bound - 1, bound, bound + 1, 3 * bound}) {
        std::filesystem::remove(path_);
        Lines lines;
        for (std::size_t i = 0; i < added; ++i) lines.push_back(std::to_string(i));
        add_all(lines, bound);
        const Lines newest(lines.end() - static_cast<std::ptrdiff_t>(std::min(added, bound)), lines.end());
        EXPECT_EQ(read(bound), newest) << added;
        EXPECT_EQ(lines_in(path_).size(), newest.size() + 1) << added;
    }
    // A file of more lines than the bound, as another program may leave, is read from its end.
    EXPECT_EQ(read(2), Lines({"13", "14"}));
}

// The bound calc keeps: 1000 lines, as its manual says.
TEST_F(CalcHistory, CalcKeepsAThousandLines) {
    std::string text = "_HiStOrY_V2_\n";
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\n";
    write_file(path_, text);
    EXPECT_EQ(read().size(), 1000U);
    add_all({"new"});
    const Lines lines = read();
    ASSERT_EQ(lines.size(), 1000U);
    EXPECT_EQ(lines.front(), "1");
    EXPECT_EQ(lines.back(), "new");
}

// Enter on a recalled line does not repeat it; the same line later, after another, is kept.
TEST_F(CalcHistory, TheNewestLineIsNotAddedTwice) {
    add_all({"a", "a", "b", "a"});
    EXPECT_EQ(read(), Lines({"a", "b", "a"}));
}

// Sessions open at once, each adding its lines as fast as it can: every line is kept, once, whole,
// and each session's in the order it added them.
TEST_F(CalcHistory, SessionsAddingAtOnceKeepEveryLineInOrder) {
    constexpr int sessions = 4;
    constexpr int each = 200;  // 800 in all, within the bound
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int s = 0; s < sessions; ++s) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            char go;
            if (::read(start[0], &go, 1) != 0) _exit(2);  // all start together, when the pipe closes
            for (int i = 0; i < each; ++i) {
                const std::string line = "session " + std::to_string(s) + " line " + std::to_string(i);
                if (!calc::add_to_history(path_, line, calc::history_bound).empty()) _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const Lines lines = read();
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(sessions * each));
    std::vector<int> next(sessions, 0);
    for (const std::string& line : lines) {
        int s = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "session %d line %d", &s, &i), 2) << line;
        ASSERT_TRUE(s >= 0 && s < sessions) << line;
        EXPECT_EQ(i, next[static_cast<std::size_t>(s)]++) << line;  // none lost, repeated or out of order
        EXPECT_EQ(line, "session " + std::to_string(s) + " line " + std::to_string(i));  // whole
    }
    EXPECT_EQ(others_in_folder(), Lines{});
}

// A link at the history's place is never written through: the new file replaces the link. Read
// through, it carries the lines it leads to.
TEST_F(CalcHistory, ALinkThereIsReplacedNeverWrittenThrough) {
    const std::string target = dir_ + "/elsewhere";
    const std::string old_history = "_HiStOrY_V2_\n6*7\n";
    write_file(target, old_history);
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    EXPECT_EQ(read(), Lines{"6*7"});
    add_all({"2^64"});
    EXPECT_EQ(test_support::slurp(target), old_history);
    EXPECT_EQ(mode_of(target) & 07777, 0644U);
    EXPECT_TRUE(S_ISREG(mode_of(path_)));
    EXPECT_EQ(mode_of(path_) & 07777, 0600U);
    EXPECT_EQ(read(), Lines({"6*7", "2^64"}));
}

TEST_F(CalcHistory, ALinkToNothingMakesNothingWhereItLeads) {
    const std::string target = dir_ + "/made";
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    EXPECT_EQ(read(), Lines{});
    add_all({"1"});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
    EXPECT_TRUE(S_ISREG(mode_of(path_)));
    // Nor does one at the lock's place, which is refused.
    const std::string lock_target = dir_ + "/lock_made";
    std::filesystem::remove(path_ + ".lock");
    ASSERT_EQ(symlink(lock_target.c_str(), (path_ + ".lock").c_str()), 0);
    EXPECT_EQ(calc::add_to_history(path_, "2", calc::history_bound),
              "history.lock: Too many levels of symbolic links");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock_target)));
}

// The file is replaced, not written in place: private whatever it was, and a reader of the old one
// (here a second name for it) keeps it whole.
TEST_F(CalcHistory, TheFileIsReplacedWholeAndPrivate) {
    add_all({"1"});
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    const std::string second_name = dir_ + "/second_name";
    ASSERT_EQ(link(path_.c_str(), second_name.c_str()), 0);
    const std::string before = test_support::slurp(path_);
    add_all({"2"});
    EXPECT_EQ(mode_of(path_) & 07777, 0600U);
    EXPECT_EQ(test_support::slurp(second_name), before);
    EXPECT_EQ(read(), Lines({"1", "2"}));
}

// Private under any umask: one that would leave the user without the right to write it
// (0277) too.
TEST_F(CalcHistory, TheFileIsPrivateWhateverTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0277}}) {
        std::filesystem::remove(path_);
        const mode_t old = umask(mask);
        const std::string failure = calc::add_to_history(path_, "1", calc::history_bound);
        umask(old);
        EXPECT_EQ(failure, "") << std::oct << mask;
        EXPECT_EQ(mode_of(path_) & 07777, 0600U) << std::oct << mask;
    }
}

// A file that cannot be written whole (a full disk, here a limit on the size of files) is not
// put in the history's place, and leaves nothing beside it.
TEST_F(CalcHistory, AFailedWriteLeavesTheHistoryAsItWas) {
    add_all({"1"});
    const std::string before = test_support::slurp(path_);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: the limit is its own. SIGXFSZ ignored: the write fails instead (EFBIG).
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        _exit(calc::add_to_history(path_, std::string(100, '7'), calc::history_bound) == "File too large"
                  ? 0
                  : 1);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(test_support::slurp(path_), before);
    EXPECT_EQ(others_in_folder(), Lines{});
}

// What is there and is no history is refused, for reading and adding alike, and left as it is.
TEST_F(CalcHistory, WhatIsNoHistoryIsNeverWrittenOver) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* failure;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }, "Is a directory"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"another file", [](const std::string& p) { write_file(p, "notes\n6*7\n"); }, "not a history file"},
        {"another file of one line", [](const std::string& p) { write_file(p, "notes"); },
         "not a history file"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path_);
        c.make(path_);
        const mode_t kind = mode_of(path_) & S_IFMT;
        const std::string before = S_ISREG(kind) ? test_support::slurp(path_) : "";
        EXPECT_EQ(calc::read_history(path_, calc::history_bound).failure, c.failure) << c.what;
        EXPECT_EQ(calc::add_to_history(path_, "1", calc::history_bound), c.failure) << c.what;
        EXPECT_EQ(mode_of(path_) & S_IFMT, kind) << c.what;
        if (S_ISREG(kind)) {
            EXPECT_EQ(test_support::slurp(path_), before) << c.what;
        }
    }
    EXPECT_EQ(others_in_folder(), Lines{});
}

// What an older calc or a crash may have left: the lines that cannot be read are skipped, and
// every other line is read, those that are not UTF-8 too.
TEST_F(CalcHistory, LinesThatDoNotDecodeAreSkipped) {
    write_file(path_,
               "_HiStOrY_V2_\n"
               "1\n"
               "\\M_x\n"  // no such escape
               "2\n"
               "\n"
               "3 \xC3\\0404\n"
               "4\n"
               "cut sho");  // the last line, cut short as it was written
    EXPECT_EQ(read(), Lines({"1", "2", "3 \xC3 4", "4"}));
    // A NUL byte, which strvis never writes: the whole line is skipped, not the part before it.
    const char with_nul[] = "_HiStOrY_V2_\n1\n2\0x\n3\n";
    write_file(path_, std::string(with_nul, sizeof with_nul - 1));
    EXPECT_EQ(read(), Lines({"1", "3"}));
    write_file(path_, "");  // made and never written
    EXPECT_EQ(read(), Lines{});
    write_file(path_, "_HiStOrY_V2_");
    EXPECT_EQ(read(), Lines{});
    add_all({"5"});
    EXPECT_EQ(read(), Lines{"5"});
}

TEST(CalcHistoryRecall, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    struct Case {
        std::string line, recalled;
    };
    const Case cases[] = {
        {"6*7", "6*7"},
        {"2\u00D74 \U0001F600", "2\u00D74 \U0001F600"},
        {"2\xC3"
         "4",
         "2\uFFFD4"},
        {"\xFF\xFE", "\uFFFD\uFFFD"},
        {"\xE2\x82", "\uFFFD\uFFFD"},  // cut short
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xC0\xAF", "\uFFFD\uFFFD"},  // overlong
        {std::string("1\0"
                     "2",
                     3),
         "1\uFFFD2"},
    };
    for (const Case& c : cases) EXPECT_EQ(calc::recallable(c.line), c.recalled) << c.line;
}

}  // namespace
