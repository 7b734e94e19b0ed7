// A regular file on standard input that changes after the tool took it: the numbers come only from
// the bytes it held then, each used once, and the change is a failure to read. The file is changed
// between taking it and scanning it, so nothing here depends on timing.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scan.hpp"
#include "stddev_calc.hpp"

namespace {

const std::string changed = "cannot read standard input: the file changed while it was read";

// A scratch file opened for reading, as standard input would be.
class File {
public:
    explicit File(const std::string& text) {
        char name[] = "/tmp/changing_XXXXXX";
        fd_ = mkstemp(name);
        path_ = name;
        EXPECT_EQ(write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd_);
        fd_ = open(path_.c_str(), O_RDONLY);
    }
    ~File() {
        close(fd_);
        std::remove(path_.c_str());
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int fd() const { return fd_; }
    void append(const std::string& text) const {
        const int w = open(path_.c_str(), O_WRONLY | O_APPEND);
        EXPECT_EQ(write(w, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(w);
    }
    void truncate_to(off_t size) const { EXPECT_EQ(::truncate(path_.c_str(), size), 0); }
    // The same bytes written again in place, as a rewrite within one clock tick might leave them,
    // but with another modification time.
    void touch_later() const {
        struct stat st {};
        fstat(fd_, &st);
        const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
        EXPECT_EQ(utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
    }

private:
    int fd_ = -1;
    std::string path_;
};

// Many lines, so that the file has whole pages as well as a last partial one; the last numeral has
// no white space after it.
std::string numbers_text(std::size_t bytes_at_least, const std::string& last) {
    std::string text;
    while (text.size() < bytes_at_least) text += "7\n";
    return text + last;
}

struct Outcome {
    std::vector<double> numbers;
    bool unchanged;
    std::string failure;
};

// Takes the file as the tool does, applies `change`, then scans and reads the numbers.
Outcome take_change_scan(const File& file, const std::function<void()>& change) {
    stddev::InputBytes input;
    std::string error;
    EXPECT_TRUE(input.read_all(file.fd(), error)) << error;
    change();
    Outcome r;
    stddev::NumberList list;
    EXPECT_EQ(stddev::scan_numbers(input, list).status, stddev::ScanOutcome::Status::ok);
    r.numbers.assign(list.view().begin(), list.view().end());
    r.unchanged = input.unchanged();
    try {
        (void)stddev::_read_numbers(input);
    } catch (const stddev::Failure& f) {
        r.failure = f.message;
    }
    return r;
}

TEST(ChangingFile, BytesBeyondTheSizeTakenAreNeverRead) {
    const long page = sysconf(_SC_PAGESIZE);
    // Sizes within a page, at a page's end and just past it.
    for (const std::size_t size :
         {std::size_t{10}, static_cast<std::size_t>(3 * page - 2), static_cast<std::size_t>(3 * page + 5)}) {
        const std::string text = numbers_text(size - 2, "12");
        const File file(text);
        const Outcome r = take_change_scan(file, [&] { file.append("345 9\n"); });
        ASSERT_FALSE(r.numbers.empty());
        EXPECT_EQ(r.numbers.back(), 12.0) << size;  // not 12345
        EXPECT_EQ(r.numbers.size(), (text.size() - 2) / 2 + 1);
        EXPECT_FALSE(r.unchanged);
        EXPECT_EQ(r.failure, changed);
        // The offset is after the bytes taken: the next reader of the descriptor gets the rest.
        EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), static_cast<off_t>(text.size()));
    }
}

TEST(ChangingFile, ShrinkingOrRewrittenFileIsAFailureToRead) {
    const long page = sysconf(_SC_PAGESIZE);
    const std::string text = numbers_text(static_cast<std::size_t>(2 * page + 100), "59");
    const struct {
        const char* name;
        std::function<void(const File&)> change;
    } rows[] = {
        // Cut within the last page: the bytes taken are still read, none of the zeros after the cut.
        {"truncated in the last page",
         [&](const File& f) { f.truncate_to(static_cast<off_t>(text.size() - 1)); }},
        {"rewritten in place", [](const File& f) { f.touch_later(); }},
    };
    for (const auto& row : rows) {
        const File file(text);
        const Outcome r = take_change_scan(file, [&] { row.change(file); });
        ASSERT_FALSE(r.numbers.empty()) << row.name;
        EXPECT_EQ(r.numbers.back(), 59.0) << row.name;
        EXPECT_EQ(r.failure, changed) << row.name;
    }
}

TEST(ChangingFile, FileThatHoldsStillIsRead) {
    const File file(numbers_text(10000, "9"));
    const Outcome r = take_change_scan(file, [] {});
    EXPECT_TRUE(r.unchanged);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.numbers.back(), 9.0);
}

// A file whose offset is at its end holds nothing more to read, and reserves nothing for its size.
TEST(ChangingFile, FileReadFromItsEndIsEmpty) {
    const File file("1 2 3");
    ASSERT_EQ(lseek(file.fd(), 0, SEEK_END), 5);
    const Outcome r = take_change_scan(file, [] {});
    EXPECT_TRUE(r.numbers.empty());
    EXPECT_EQ(r.failure, "");
}

}  // namespace
