// Runs the built stddev program on given standard input and compares what it writes and its exit
// status.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"

namespace {

using test_support::Outcome;
using test_support::reopen;

// Where the program's standard output goes.
enum class Out {
    file,
    given,  // the descriptor output_fd
    dev_full,
    closed,
    broken_pipe,
    full_nonblocking_pipe,  // a non-blocking pipe, full when the program starts, drained later
};

struct Launch {
    bool through_pipe = false;  // standard input from a pipe instead of a regular file
    bool through_socket = false;  // that pipe a stream socket instead
    bool nonblocking_pipe = false;  // that pipe left non-blocking, the input sent only after a pause
    bool closed_input = false;  // no standard input at all
    Out out = Out::file;
    std::vector<std::string> args;
    std::size_t input_repeats = 1;  // the input given, this many times over: made, never held whole
    rlim_t address_space_limit = 0;  // bytes of address space the program may use; 0: no limit
    int input_fd = -1;  // an open descriptor to take as standard input instead of the input given
    int input_flags = O_RDONLY;  // how the input file is opened: write-only, direct access
    int output_fd = -1;  // an open descriptor to take as standard output (Out::given)
    bool signals_blocked = false;  // every signal blocked by the parent, as the mask survives exec
    bool signals_ignored = false;  // SIGPIPE and SIGXFSZ ignored by the parent, likewise
    std::optional<rlim_t> file_size_limit;  // RLIMIT_FSIZE, in bytes
    std::string output_before;  // already in the output file, which the program appends to
    bool output_overwritten = false;  // output_before written over from its start instead
    bool slow_error_pipe = false;  // standard error a non-blocking pipe, read a little at a time
};

// Runs the program with `input` on standard input and gives what it wrote and its exit status.
Outcome run_stddev(const std::string& input, const Launch& setup = {}) {
    const test_support::Scratch files(input);
    if (setup.input_repeats > 1) {
        std::ofstream more(files.in, std::ios::binary | std::ios::app);
        for (std::size_t i = 1; i < setup.input_repeats; ++i) more << input;
    }
    std::vector<std::string> words = test_support::command_words(STDDEV_LAUNCHER, STDDEV_PROGRAM, setup.args);
    const std::vector<char*> argv = test_support::argv_of(words);

    int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
    if (setup.through_socket) {
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, in_pipe), 0);
    } else if (setup.through_pipe) {
        EXPECT_EQ(pipe(in_pipe), 0);
    }
    if (setup.nonblocking_pipe) fcntl(in_pipe[0], F_SETFL, fcntl(in_pipe[0], F_GETFL) | O_NONBLOCK);
    if (setup.out == Out::broken_pipe || setup.out == Out::full_nonblocking_pipe) {
        EXPECT_EQ(pipe(out_pipe), 0);
    }
    // Nobody reads a broken pipe, from before the program starts: its first write fails with EPIPE.
    if (setup.out == Out::broken_pipe) {
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }
    int err_pipe[2] = {-1, -1};
    if (setup.slow_error_pipe) {
        EXPECT_EQ(pipe(err_pipe), 0);
        fcntl(err_pipe[1], F_SETFL, fcntl(err_pipe[1], F_GETFL) | O_NONBLOCK);
    }
    std::size_t filler = 0;
    if (setup.out == Out::full_nonblocking_pipe) {
        fcntl(out_pipe[1], F_SETFL, fcntl(out_pipe[1], F_GETFL) | O_NONBLOCK);
        const std::string block(4096, 'f');
        for (ssize_t put; (put = write(out_pipe[1], block.data(), block.size())) > 0;)
            filler += static_cast<std::size_t>(put);
    }
    int out_flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (!setup.output_before.empty()) {
        std::ofstream(files.out, std::ios::binary) << setup.output_before;
        out_flags = O_WRONLY | (setup.output_overwritten ? 0 : O_APPEND);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: only calls that are safe after fork, then the program.
        if (setup.closed_input) {
            close(0);
        } else if (setup.input_fd >= 0) {
            if (setup.input_fd != 0) dup2(setup.input_fd, 0);
        } else if (setup.through_pipe || setup.through_socket) {
            dup2(in_pipe[0], 0);
            close(in_pipe[0]);
            close(in_pipe[1]);
        } else {
            reopen(0, files.in.c_str(), setup.input_flags);
        }
        switch (setup.out) {
            case Out::file:
                reopen(1, files.out.c_str(), out_flags);
                break;
            case Out::given:
                dup2(setup.output_fd, 1);
                break;
            case Out::dev_full:
                reopen(1, "/dev/full", O_WRONLY);
                break;
            case Out::closed:
                close(1);
                break;
            case Out::broken_pipe:
            case Out::full_nonblocking_pipe:
                dup2(out_pipe[1], 1);
                if (out_pipe[0] >= 0) close(out_pipe[0]);
                close(out_pipe[1]);
                break;
        }
        if (setup.slow_error_pipe) {
            dup2(err_pipe[1], 2);
            close(err_pipe[0]);
            close(err_pipe[1]);
        } else {
            reopen(2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        }
        if (setup.address_space_limit != 0) {
            const rlimit limit{setup.address_space_limit, setup.address_space_limit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        if (setup.file_size_limit) {
            const rlimit limit{*setup.file_size_limit, *setup.file_size_limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        for (const int sig : {SIGPIPE, SIGXFSZ})
            if (setup.signals_ignored) signal(sig, SIG_IGN);
        if (setup.signals_blocked) {
            sigset_t all;
            sigfillset(&all);
            sigprocmask(SIG_BLOCK, &all, nullptr);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    if (setup.out == Out::broken_pipe || setup.out == Out::full_nonblocking_pipe) close(out_pipe[1]);
    if (setup.through_pipe || setup.through_socket) {
        // A program that ends before reading all must not end this test by SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        close(in_pipe[0]);
        // The program finds the non-blocking pipe empty first and must wait.
        if (setup.nonblocking_pipe) usleep(200'000);
        for (std::size_t i = 0; i < setup.input_repeats; ++i) {
            std::size_t done = 0;
            while (done < input.size()) {
                const ssize_t put = write(in_pipe[1], input.data() + done, input.size() - done);
                if (put <= 0) break;
                done += static_cast<std::size_t>(put);
            }
        }
        close(in_pipe[1]);
    }
    if (setup.slow_error_pipe) {
        // Slower than the program writes: the pipe is full at its writes, which take what room
        // there is.
        close(err_pipe[1]);
        std::string err;
        char block[1000];
        for (ssize_t got; (got = read(err_pipe[0], block, sizeof block)) > 0; usleep(200))
            err.append(block, static_cast<std::size_t>(got));
        close(err_pipe[0]);
        Outcome r = files.finish(pid);
        r.err = err;
        return r;
    }
    if (setup.out == Out::full_nonblocking_pipe) {
        // The program finds its output full first and must wait for room.
        usleep(300'000);
        std::string piped;
        char block[4096];
        for (ssize_t got; (got = read(out_pipe[0], block, sizeof block)) > 0;)
            piped.append(block, static_cast<std::size_t>(got));
        close(out_pipe[0]);
        Outcome r = files.finish(pid);
        r.out = piped.substr(std::min(filler, piped.size()));
        return r;
    }
    return files.finish(pid);
}

struct Case {
    std::string input;
    std::string out;  // the whole of standard output
    std::string err;  // the whole of standard error
    int status;
};

std::string ok(const std::string& result) { return result + "\n"; }
std::string failure(const std::string& message) { return "stddev: " + message + "\n"; }
const std::string two_needed =
    failure("at least two numbers are required to compute sample standard deviation");

const std::vector<Case> cases = {
    // Results fixed to the last bit.
    {"2 4 4 4 5 5 7 9", ok("2.138089935299395"), "", 0},
    {"1 2", ok("0.7071067811865476"), "", 0},
    {"5 5", ok("0.0"), "", 0},
    {"0.1 0.1 0.1", ok("0.0"), "", 0},  // negative numerator clamped
    {"100000000.1 100000000.1 100000000.2", ok("0.0"), "", 0},
    {"100000000.1 100000000.2 100000000.3", ok("0.0"), "", 0},  // the manual's cancellation
    {"0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1", ok("2.483526865641276e-09"), "", 0},
    {"1e200 -1e200", ok("inf"), "", 0},
    {"1e200 1e200", ok("nan"), "", 0},
    {"nan 1", ok("nan"), "", 0},
    {"inf 1", ok("nan"), "", 0},
    {"-nan 1", ok("nan"), "", 0},
    {"0 2027622351690290", ok("1433745514565618.8"), "", 0},  // tie of two shortest forms: even digit
    // The mean squared first, then times N: (N x mean) x mean gives 5.445487428443239 (found by
    // searching random sets of three numbers of one decimal for one where the two orders differ).
    {"8.3 18.7 16.3", ok("5.445487428443244"), "", 0},
    {"1e-300 -1e-300", ok("0.0"), "", 0},  // the squares underflow
    {"1e400 1", ok("nan"), "", 0},  // overflow gives infinity
    {"-1e-400 1", ok("0.7071067811865476"), "", 0},
    {"0 200000000000000000", ok("1.414213562373095e+17"), "", 0},
    {"0 0.00014142135623730952", ok("0.0001"), "", 0},
    {"0 1.4142135623730952e-5", ok("1e-05"), "", 0},
    // Number syntax.
    {"1_000 2", ok("705.6925676241744"), "", 0},
    {"1e0_1 +1E+1", ok("0.0"), "", 0},
    {"5. .5", ok("3.181980515339464"), "", 0},
    {"INF -Infinity", ok("nan"), "", 0},
    {"\xd9\xa1\xd9\xa2\xd9\xa3 0", ok("86.97413408594535"), "", 0},  // Arabic-Indic 123
    {"1\t2\n3\xc2\xa0"
     "4\xe3\x80\x80"
     "5\x1c",
     ok("1.5811388300841898"), "", 0},
    {"  \n1 2\r\n", ok("0.7071067811865476"), "", 0},
    {"0x10 1", "", failure("invalid number on input: '0x10'"), 1},
    {"1,5 2", "", failure("invalid number on input: '1,5'"), 1},
    {"\xc2\xb2 1", "", failure("invalid number on input: '\xc2\xb2'"), 1},  // superscript two
    {"1 _1", "", failure("invalid number on input: '_1'"), 1},
    {"1_ 2", "", failure("invalid number on input: '1_'"), 1},
    {"1__0 2", "", failure("invalid number on input: '1__0'"), 1},
    {"1_.5 2", "", failure("invalid number on input: '1_.5'"), 1},
    {"1._5 2", "", failure("invalid number on input: '1._5'"), 1},
    {"1e_5 2", "", failure("invalid number on input: '1e_5'"), 1},
    {"1e 2", "", failure("invalid number on input: '1e'"), 1},
    {". 2", "", failure("invalid number on input: '.'"), 1},
    {"1.2.3 2", "", failure("invalid number on input: '1.2.3'"), 1},
    {"nan(1) 2", "", failure("invalid number on input: 'nan(1)'"), 1},
    {"++1 2", "", failure("invalid number on input: '++1'"), 1},
    {"\xe2\x88\x92"
     "1 2",
     "",
     failure("invalid number on input: '\xe2\x88\x92"
             "1'"),
     1},  // U+2212 minus
    {"infinit 2", "", failure("invalid number on input: 'infinit'"), 1},
    // Count and order of failures.
    {"", "", two_needed, 1},
    {" \t\n\x0b\x0c\r\x1c\x1d\x1e\x1f\xc2\x85\xc2\xa0\xe1\x9a\x80\xe2\x80\x80\xe2\x80\x8a\xe2\x80\xa8\xe2\x80"
     "\xa9"
     "\xe2\x80\xaf\xe2\x81\x9f\xe3\x80\x80",
     "", two_needed, 1},
    {"7", "", two_needed, 1},
    {"1 x 2", "", failure("invalid number on input: 'x'"), 1},
    {"x", "", failure("invalid number on input: 'x'"), 1},
    {"1 x y", "", failure("invalid number on input: 'x'"), 1},
    // Quoted form.
    {"\xef\xbb\xbf"
     "1 2",
     "", failure("invalid number on input: '\\ufeff1'"), 1},
    {"it's", "", failure("invalid number on input: \"it's\""), 1},
    {"a'\"b", "", failure("invalid number on input: 'a\\'\"b'"), 1},
    {"say\"hi\"", "", failure("invalid number on input: 'say\"hi\"'"), 1},
    {"a\\b", "", failure("invalid number on input: 'a\\\\b'"), 1},
    {std::string("a\0b", 3), "", failure("invalid number on input: 'a\\x00b'"), 1},
    {"\x7f\xe2\x80\x8b\xf3\xb0\x80\x80", "", failure("invalid number on input: '\\x7f\\u200b\\U000f0000'"),
     1},
    {"\xc3\xa9", "", failure("invalid number on input: '\xc3\xa9'"), 1},
    // Undecodable input, reported before any token.
    {"\xff 1 2", "", failure("input is not valid UTF-8: undecodable byte at offset 0"), 1},
    {"1 2 \xc3", "", failure("input is not valid UTF-8: undecodable byte at offset 4"), 1},
    {"1 x 2 \xed\xa0\x80", "", failure("input is not valid UTF-8: undecodable byte at offset 6"),
     1},  // surrogate
    {"1 \xc0\xaf", "", failure("input is not valid UTF-8: undecodable byte at offset 2"), 1},  // overlong
    // After a bad token the rest is read in pieces of 64 KiB: the bytes held after an undecodable
    // one are more than a piece.
    {"x \xff" + std::string(100'000, '1'), "",
     failure("input is not valid UTF-8: undecodable byte at offset 2"), 1},
};

TEST(StddevEndToEnd, TableOfInputs) {
    for (const Case& c : cases) {
        const Outcome r = run_stddev(c.input);
        EXPECT_EQ(r.out, c.out) << "input: " << c.input;
        EXPECT_EQ(r.err, c.err) << "input: " << c.input;
        EXPECT_EQ(r.status, c.status) << "input: " << c.input;
    }
}

TEST(StddevEndToEnd, PipeInputAndArgumentsChangeNothing) {
    for (const Case& c : {cases[0], Case{"1 x 2", "", failure("invalid number on input: 'x'"), 1}}) {
        Launch setup;
        setup.through_pipe = true;
        setup.args = {"--help", "-x"};
        const Outcome piped = run_stddev(c.input, setup);
        EXPECT_EQ(piped.out, c.out);
        EXPECT_EQ(piped.err, c.err);
        EXPECT_EQ(piped.status, c.status);
    }
}

// Typed at a terminal, a line a read, and ended with the end-of-file character: read as any input.
TEST(StddevEndToEnd, TerminalInputIsReadLineByLine) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        GTEST_SKIP() << "no terminals here";
    const std::string typed_at = ptsname(terminal);
    const test_support::Scratch files("");
    std::vector<std::string> words = test_support::command_words(STDDEV_LAUNCHER, STDDEV_PROGRAM);
    const std::vector<char*> argv = test_support::argv_of(words);
    // Canonical mode, as a new terminal starts: each line reaches a read whole, ^D at a line's
    // start is the end.
    for (const std::string_view line : {"2 4 4\n", "4 5 5\n", "7 9\n", "\x04"})
        ASSERT_EQ(write(terminal, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        reopen(0, typed_at.c_str(), O_RDONLY);
        reopen(1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        reopen(2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    const Outcome r = files.finish(pid);
    close(terminal);
    EXPECT_EQ(r.out, ok("2.138089935299395"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(StddevEndToEnd, LargePipedInputIsReadWhole) {
    std::string input;
    for (int i = 0; i < 300000; ++i) input += (i % 2 ? "1 " : "3\n");  // 1.8 MB: many reads
    Launch setup;
    setup.through_pipe = true;
    const Outcome r = run_stddev(input, setup);
    EXPECT_EQ(r.out, ok("1.0000016666708333"));
    EXPECT_EQ(r.status, 0);
}

// 11 MB: many windows, each token cut by a window's end carried into the next.
TEST(StddevEndToEnd, InputOfManyWindowsIsReadWhole) {
    std::string input;
    for (int i = 0; i < 1000000; ++i) input += (i % 2 ? "1.00000000 " : "3.00000000\n");
    for (const bool through_pipe : {false, true}) {
        Launch setup;
        setup.through_pipe = through_pipe;
        const Outcome r = run_stddev(input, setup);
        EXPECT_EQ(r.out, ok("1.000000500000375"));
        EXPECT_EQ(r.status, 0);
    }
}

TEST(StddevEndToEnd, ClosedStandardInputIsReported) {
    Launch setup;
    setup.closed_input = true;
    const Outcome r = run_stddev("", setup);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, failure("cannot read standard input: Bad file descriptor"));
    EXPECT_EQ(r.status, 1);
}

// A result that cannot be written is a failure with a message, never status 0 or death by signal.
TEST(StddevEndToEnd, FailedWriteOfTheResultIsReported) {
    const struct {
        Out out;
        std::string err;
    } rows[] = {
        {Out::dev_full, failure("cannot write the result: No space left on device")},
        {Out::closed, failure("cannot write the result: Bad file descriptor")},
        {Out::broken_pipe, failure("cannot write the result: Broken pipe")},
    };
    for (const auto& row : rows) {
        Launch setup;
        setup.out = row.out;
        const Outcome r = run_stddev("1 2", setup);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, row.err);
    }
}

// Left non-blocking by the parent, an empty pipe is waited for, not reported.
TEST(StddevEndToEnd, NonBlockingStandardInputIsWaitedFor) {
    Launch setup;
    setup.through_pipe = true;
    setup.nonblocking_pipe = true;
    const Outcome r = run_stddev("2 4 4 4 5 5 7 9", setup);
    EXPECT_EQ(r.out, ok("2.138089935299395"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// A regular file is read from the offset standard input is at, to its end, where it leaves that
// offset, as reading would.
TEST(StddevEndToEnd, FileInputStartsAtItsOffsetAndEndsAtItsEnd) {
    const test_support::Scratch file("x 1 2 3");
    const int fd = open(file.in.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(lseek(fd, 2, SEEK_SET), 2);
    Launch setup;
    setup.input_fd = fd;
    const Outcome r = run_stddev("", setup);
    EXPECT_EQ(r.out, ok("1.0"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 7);
    close(fd);
}

// A file of /proc or /sys has a size (0, or a page) that says nothing of its bytes: it is read to
// its end as a pipe is, and gives what the same bytes give through a pipe. Files that hold still.
TEST(StddevEndToEnd, KernelFilesReadLikePipes) {
#ifdef STDDEV_POSIX_ONLY
    GTEST_SKIP() << "only Linux tells the file systems whose sizes are not their files' bytes";
#endif
    int tried = 0;
    for (const char* path : {"/proc/sys/kernel/printk", "/proc/sys/kernel/sem", "/proc/sys/kernel/pid_max",
                             "/sys/kernel/mm/transparent_hugepage/hpage_pmd_size",
                             "/sys/kernel/mm/transparent_hugepage/khugepaged/pages_to_scan"}) {
        const std::string bytes = test_support::slurp(path);
        const int fd = open(path, O_RDONLY);
        if (bytes.empty() || fd < 0) {
            if (fd >= 0) close(fd);
            continue;
        }
        ++tried;
        Launch piped;
        piped.through_pipe = true;
        const Outcome from_pipe = run_stddev(bytes, piped);
        Launch from_file;
        from_file.input_fd = fd;
        const Outcome r = run_stddev("", from_file);
        close(fd);
        EXPECT_EQ(r.out, from_pipe.out) << path;
        EXPECT_EQ(r.err, from_pipe.err) << path;
        EXPECT_EQ(r.status, from_pipe.status) << path;
    }
    if (tried == 0) GTEST_SKIP() << "none of the files of /proc and /sys tried can be read here";
}

// Files that end at a page's end or just around it, on a numeral of any length with nothing after
// it, give what the same bytes give through a pipe.
TEST(StddevEndToEnd, FilesEndingAtPageBoundariesReadLikePipes) {
    const long page = sysconf(_SC_PAGESIZE);
    for (const long size : {page - 1, page, page + 1, 2 * page}) {
        for (const std::string last : {"7", "-12345678", "12345678901234567", "1234567890123456789012"}) {
            std::string input;
            while (static_cast<long>(input.size() + last.size()) + 2 <= size) input += "1\n";
            input += std::string(static_cast<std::size_t>(size) - input.size() - last.size(), ' ') + last;
            ASSERT_EQ(static_cast<long>(input.size()), size);
            Launch piped;
            piped.through_pipe = true;
            const Outcome from_pipe = run_stddev(input, piped);
            const Outcome from_file = run_stddev(input);
            EXPECT_EQ(from_file.out, from_pipe.out) << size << " " << last;
            EXPECT_EQ(from_file.status, 0) << size << " " << last;
            EXPECT_NE(from_file.out, "") << size << " " << last;
        }
    }
}

// What the parent leaves behind survives exec: blocked or ignored signals decide nothing. A closed
// output is still a failed write.
TEST(StddevEndToEnd, InheritedSignalStateChangesNothing) {
    for (const bool blocked : {true, false}) {
        Launch closed_output;
        closed_output.out = Out::broken_pipe;
        closed_output.signals_blocked = blocked;
        closed_output.signals_ignored = !blocked;
        const Outcome w = run_stddev("1 2", closed_output);
        EXPECT_EQ(w.err, failure("cannot write the result: Broken pipe"));
        EXPECT_EQ(w.status, 1);
    }
}

// A limit on file size makes writes fail, not the process die; a line that would be cut, the result
// or a message, is not written at all.
TEST(StddevEndToEnd, FileSizeLimitIsAFailedWrite) {
    const std::string before(90, '#');
    const std::string long_token(100, 'x');
    const struct {
        std::string input;
        rlim_t limit;
        std::string output_before;
        std::string out, err;
        int status;
        bool overwritten = false;  // output_before written over from its start, not appended to
    } rows[] = {
        {"1 2", 0, "", "", "", 1},  // the message cannot be written either: the status alone tells
        {"1 2", 100, before, before, failure("cannot write the result: File too large"), 1},  // 10 bytes left
        {"1 2", 100, "", ok("0.7071067811865476"), "", 0},
        // 19 bytes of result after 81: the limit exactly.
        {"1 2", 100, std::string(81, '#'), std::string(81, '#') + ok("0.7071067811865476"), "", 0},
        // A file at the limit, written from its start: its size is no part of the room.
        {"1 2", 100, std::string(100, '#'), ok("0.7071067811865476") + std::string(81, '#'), "", 0, true},
        {"1 " + long_token, 100, "", "", "", 1},  // 136 bytes of message
        {"1 " + long_token, 136, "", "", failure("invalid number on input: '" + long_token + "'"), 1},
        {"1 " + long_token, 137, "", "", failure("invalid number on input: '" + long_token + "'"), 1},
    };
    for (const auto& row : rows) {
        Launch setup;
        setup.file_size_limit = row.limit;
        setup.output_before = row.output_before;
        setup.output_overwritten = row.overwritten;
        const Outcome r = run_stddev(row.input, setup);
        EXPECT_EQ(r.out, row.out) << row.limit;
        EXPECT_EQ(r.err, row.err) << row.limit;
        EXPECT_EQ(r.status, row.status) << row.limit;
    }
}

// Left non-blocking and full by the parent, standard output is waited for, not given up on.
TEST(StddevEndToEnd, FullNonBlockingOutputIsWaitedFor) {
    Launch setup;
    setup.out = Out::full_nonblocking_pipe;
    const Outcome r = run_stddev("2 4 4 4 5 5 7 9", setup);
    EXPECT_EQ(r.out, ok("2.138089935299395"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Left non-blocking by the parent and read slowly, standard error takes a long message a part at a
// time: all of it arrives.
TEST(StddevEndToEnd, SlowNonBlockingErrorGetsTheWholeMessage) {
    const std::string token(200'000, 'x');
    Launch setup;
    setup.slow_error_pipe = true;
    const Outcome r = run_stddev("1 " + token, setup);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err == failure("invalid number on input: '" + token + "'"))
        << r.err.size() << " bytes: " << r.err.substr(0, 80);
    EXPECT_EQ(r.status, 1);
}

constexpr rlim_t mib = rlim_t{1} << 20;

// Memory runs out anywhere, even while the message is made: always one line and status 1, never
// a signal. With room enough, the message is whole.
TEST(StddevEndToEnd, LargeTokenUnderLimitsEndsWithOneLine) {
    if (!test_support::address_space_can_be_limited(STDDEV_LAUNCHER))
        GTEST_SKIP() << "a sanitizer or emulator needs more address space";
    const std::size_t token_bytes = 4 << 20;
    const std::string input = std::string(token_bytes, '\x01') + " 1";
    const rlim_t enough = input.size() + 5 * token_bytes + 64 * mib;
    for (const rlim_t limit :
         {16 * mib, 24 * mib, 32 * mib, 48 * mib, 64 * mib, 72 * mib, 80 * mib, enough}) {
        Launch setup;
        setup.address_space_limit = limit;
        const Outcome r = run_stddev(input, setup);
        EXPECT_EQ(r.status, 1) << "limit " << limit / mib << " MiB";
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("stddev: ")) << r.err.substr(0, 80);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err.substr(0, 80);
        if (limit == enough) {
            const std::string message = "stddev: invalid number on input: ''\n";
            EXPECT_EQ(r.err.size(), message.size() + 4 * token_bytes);  // each byte as \x01
        }
    }
}

// Memory refused for a long token reads as a failure to read, in the place of that token: a token
// that is not a number before it decides, one after it does not; an undecodable byte anywhere
// decides over it, as over any token.
TEST(StddevEndToEnd, RefusedMemoryForATokenInTheOrderOfFailures) {
    if (!test_support::address_space_can_be_limited(STDDEV_LAUNCHER))
        GTEST_SKIP() << "a sanitizer or emulator needs more address space";
    const std::string token(40 * mib, '1');
    const std::string refused = failure("cannot read standard input: Cannot allocate memory");
    const struct {
        std::string before, after;  // around the token
        std::string err;
    } rows[] = {
        {"", " 1", refused},
        {"", " x", refused},
        {"x ", "", failure("invalid number on input: 'x'")},
        {"", " \xff",
         failure("input is not valid UTF-8: undecodable byte at offset " + std::to_string(token.size() + 1))},
        {"x ", " 1 \xff",
         failure("input is not valid UTF-8: undecodable byte at offset " + std::to_string(token.size() + 5))},
    };
    for (const auto& row : rows) {
        for (const bool through_pipe : {false, true}) {
            Launch setup;
            setup.through_pipe = through_pipe;
            setup.address_space_limit = 48 * mib;
            const Outcome r = run_stddev(row.before + token + row.after, setup);
            const std::string context = std::string(through_pipe ? "pipe" : "file") +
                                        ", around the token: '" + row.before + "', '" + row.after + "'";
            EXPECT_EQ(r.out, "") << context;
            EXPECT_EQ(r.err, row.err) << context;
            EXPECT_EQ(r.status, 1) << context;
        }
    }
}

// Memory does not grow with the input: three million numbers (51 MB) within a fixed address space
// and 16 MiB of memory, from a file, a pipe and a socket alike. The input is made as it is written,
// so that this process, whose memory the program starts with, stays small.
TEST(StddevEndToEnd, AnyNumberOfNumbersFitsAFixedRoom) {
    if (!test_support::address_space_can_be_limited(STDDEV_LAUNCHER))
        GTEST_SKIP() << "a sanitizer or emulator needs more address space";
    std::string input;
    for (int i = 0; i < 1000; ++i) input += "1.00000000000000 3.00000000000000\n";
    for (const int source : {0, 1, 2}) {
        Launch setup;
        setup.input_repeats = 1500;
        setup.through_pipe = source == 1;
        setup.through_socket = source == 2;
        setup.address_space_limit = 48 * mib;
        const Outcome r = run_stddev(input, setup);
        EXPECT_EQ(r.out, ok("1.0000001666667082")) << source;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_LE(r.peak_rss_kib, 16 * 1024) << source;
    }
}

// Numerals and tokens of tens of megabytes, in room for the token and 64 MiB: a numeral that is not
// plain converts without a copy of itself, a bad token is reported whole.
TEST(StddevEndToEnd, LongTokensFitTheirOwnSize) {
    if (!test_support::address_space_can_be_limited(STDDEV_LAUNCHER))
        GTEST_SKIP() << "a sanitizer or emulator needs more address space";
    const std::size_t length = 40'000'000;
    std::string underscores = "0.";
    while (underscores.size() < length) underscores += "0_";
    underscores += "1 2";
    std::string arabic_indic = "\xd9\xa0.";  // U+0660, two bytes a digit
    while (arabic_indic.size() < length) arabic_indic += "\xd9\xa0";
    arabic_indic += "\xd9\xa1 2";
    for (const std::string* input : {&underscores, &arabic_indic}) {
        for (const bool through_pipe : {false, true}) {
            Launch setup;
            setup.through_pipe = through_pipe;
            setup.address_space_limit = input->size() + 16 + 64 * mib;
            const Outcome r = run_stddev(*input, setup);
            EXPECT_EQ(r.out, ok("1.4142135623730951")) << (through_pipe ? "pipe" : "file");
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.status, 0);
        }
    }
    const std::string bad_token(length, 'x');
    Launch setup;
    setup.address_space_limit = bad_token.size() + 2 + 8 + 64 * mib;
    const Outcome r = run_stddev(bad_token + " 1", setup);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err == failure("invalid number on input: '" + bad_token + "'")) << r.err.substr(0, 80);
    EXPECT_EQ(r.status, 1);
}

// A file read from its end holds nothing more: the count check speaks, whatever the file's size.
TEST(StddevEndToEnd, FileReadFromItsEndNeedsNoRoomForItsSize) {
    if (!test_support::address_space_can_be_limited(STDDEV_LAUNCHER))
        GTEST_SKIP() << "a sanitizer or emulator needs more address space";
    const test_support::Scratch file("");
    const int fd = open(file.in.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 200 * static_cast<off_t>(mib)), 0);  // sparse: nothing on disk
    ASSERT_EQ(lseek(fd, 0, SEEK_END), 200 * static_cast<off_t>(mib));
    Launch setup;
    setup.input_fd = fd;
    setup.address_space_limit = 64 * mib;
    const Outcome r = run_stddev("", setup);
    EXPECT_EQ(r.err, two_needed);
    EXPECT_EQ(r.status, 1);
    close(fd);
}

// Standard input opened for writing only cannot be read.
TEST(StddevEndToEnd, WriteOnlyInputIsAFailureToRead) {
    Launch write_only;
    write_only.input_flags = O_WRONLY | O_APPEND;
    const Outcome w = run_stddev("1 2", write_only);
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.err, failure("cannot read standard input: Bad file descriptor"));
    EXPECT_EQ(w.status, 1);
}

// Standard input opened for direct access, which refuses reads not aligned to its blocks, is read
// all the same.
TEST(StddevEndToEnd, DirectAccessInputIsRead) {
#ifdef STDDEV_POSIX_ONLY
    GTEST_SKIP() << "direct access is Linux's own, and so is reading around it";
#endif
    std::string input;
    for (int i = 0; i < 5000; ++i) input += (i % 2 ? "1 " : "3\n");
    const test_support::Scratch probe(input);
    const int direct = open(probe.in.c_str(), O_RDONLY | O_DIRECT);
    if (direct < 0) GTEST_SKIP() << "this file system has no direct access";
    close(direct);
    Launch setup;
    setup.input_flags = O_RDONLY | O_DIRECT;
    const Outcome r = run_stddev(input, setup);
    EXPECT_EQ(r.out, ok("1.0001000150025003"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// A file system with no room left for the result: none of it is written, and the message says why.
TEST(StddevEndToEnd, FullFileSystemGetsNoPartOfTheResult) {
#ifdef STDDEV_POSIX_ONLY
    GTEST_SKIP() << "only Linux reserves the room before writing";
#endif
    char dir[] = "/tmp/full_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    if (mount("tmpfs", dir, "tmpfs", 0, "size=4k") != 0) {
        rmdir(dir);
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const std::string path = std::string(dir) + "/out";
    const std::string before(4090, '#');  // six bytes left in the one page
    std::ofstream(path, std::ios::binary) << before;
    const int out = open(path.c_str(), O_WRONLY | O_APPEND);
    Launch setup;
    setup.out = Out::given;
    setup.output_fd = out;
    const Outcome r = run_stddev("1 2", setup);
    close(out);
    EXPECT_EQ(r.err, failure("cannot write the result: No space left on device"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(test_support::slurp(path), before);
    umount2(dir, MNT_DETACH);
    rmdir(dir);
}

// How far the process has read its standard input, the file `path`, from /proc: 0 before it has
// that file as its standard input, -1 once it has ended.
long long input_offset(pid_t pid, const std::string& path) {
    const std::string fd = "/proc/" + std::to_string(pid) + "/fd/0";
    char target[4096];
    const ssize_t length = readlink(fd.c_str(), target, sizeof target);
    if (length < 0) return -1;
    if (std::string_view(target, static_cast<std::size_t>(length)) != path) return 0;
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/0");
    std::string word;
    long long offset = -1;
    while (info >> word)
        if (word == "pos:" && info >> offset) break;
    return offset;
}

// Runs the program on the file `path`, stopped once it has read part of it but not all, to `change`
// the file; the program then goes on. Gives what it wrote, or nothing when it read the whole file
// before it could be stopped.
std::optional<Outcome> run_with_change_while_read(const std::string& path,
                                                  const std::function<void()>& change) {
    const test_support::Scratch files("");
    std::vector<std::string> words = test_support::command_words(STDDEV_LAUNCHER, STDDEV_PROGRAM);
    const std::vector<char*> argv = test_support::argv_of(words);
    const long long size =
        static_cast<long long>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
    const pid_t pid = fork();
    if (pid == 0) {
        reopen(0, path.c_str(), O_RDONLY);
        reopen(1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        reopen(2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    long long at = 0;
    while ((at = input_offset(pid, path)) == 0) usleep(50);
    kill(pid, SIGSTOP);
    at = input_offset(pid, path);
    const bool between = at > 0 && at < size;
    if (between) change();
    kill(pid, SIGCONT);
    Outcome r = files.finish(pid);
    if (!between) return std::nullopt;
    return r;
}

// A file rewritten in place while it is read. With its modification time put back, its change time
// still tells. Through a shared mapping, which need change neither, the result is that of the bytes
// read, each of which the file held when it was read: some ones, then threes.
TEST(StddevEndToEnd, FileRewrittenInPlaceWhileRead) {
    // 32 MB that take many reads but few numbers, so that a build with sanitizers reads them soon.
    const std::size_t line = 64;
    std::string input;
    for (int i = 0; i < 500'000; ++i) input += "1" + std::string(line - 2, ' ') + "\n";
    const test_support::Scratch file(input);
    const auto rewrite = [&] {
        const int fd = open(file.in.c_str(), O_RDWR);
        void* const map = mmap(nullptr, input.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ASSERT_NE(map, MAP_FAILED);
        char* const bytes = static_cast<char*>(map);
        for (std::size_t i = 0; i < input.size(); i += line) bytes[i] = bytes[i] == '1' ? '3' : '1';
        munmap(map, input.size());
        close(fd);
    };
    const struct stat taken = [&] {
        struct stat st {};
        stat(file.in.c_str(), &st);
        return st;
    }();
    const auto put_back_modification_time = [&] {
        const timespec times[2] = {taken.st_atim, taken.st_mtim};
        utimensat(AT_FDCWD, file.in.c_str(), times, 0);
    };
    int runs = 0;
    for (const bool put_back : {true, false}) {
        const std::optional<Outcome> r = run_with_change_while_read(file.in, [&] {
            rewrite();
            if (put_back) put_back_modification_time();
        });
        if (!r) continue;
        ++runs;
        EXPECT_EQ(r->status, r->err.empty() ? 0 : 1);
        if (put_back || !r->err.empty()) {
            EXPECT_EQ(r->err, failure("cannot read standard input: the file changed while it was read"));
            EXPECT_EQ(r->out, "");
        } else {
            const double result = std::strtod(r->out.c_str(), nullptr);
            EXPECT_TRUE(result > 0.0 && result <= 1.0) << r->out;
        }
    }
    if (runs == 0) GTEST_SKIP() << "the program read the file before it could be stopped";
}

// A file truncated while a token of megabytes is reported: the token was read, and is written whole,
// in one message.
TEST(StddevEndToEnd, FileTruncatedWhileItsTokenIsReported) {
    const std::string token(8'000'000, 'x');
    const test_support::Scratch file("1 " + token + " 2");
    std::vector<std::string> words = test_support::command_words(STDDEV_LAUNCHER, STDDEV_PROGRAM);
    const std::vector<char*> argv = test_support::argv_of(words);
    int err_pipe[2];
    ASSERT_EQ(pipe(err_pipe), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        reopen(0, file.in.c_str(), O_RDONLY);
        reopen(1, file.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        dup2(err_pipe[1], 2);
        close(err_pipe[0]);
        close(err_pipe[1]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(err_pipe[1]);
    std::string err;
    char block[1 << 16];
    bool truncated = false;
    for (ssize_t got; (got = read(err_pipe[0], block, sizeof block)) > 0;) {
        err.append(block, static_cast<std::size_t>(got));
        if (!truncated) truncated = ::truncate(file.in.c_str(), 0) == 0;  // the report has begun
    }
    close(err_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(truncated);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_TRUE(err == failure("invalid number on input: '" + token + "'")) << err.substr(0, 80);
}

}  // namespace
