// A regular file on standard input that changes while the tool reads it: the change is a failure to
// read, whatever the bytes read. The file is changed between two reads, so nothing here depends on
// timing.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "byte_source.hpp"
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
    // Reads `bytes` through the descriptor read from, as a second process given it would.
    void read_elsewhere(std::size_t bytes) const {
        std::string taken(bytes, '\0');
        EXPECT_EQ(read(fd_, taken.data(), bytes), static_cast<ssize_t>(bytes));
    }
    // Another modification time, as a rewrite in place leaves the file: same size, other bytes.
    void touch_later() const { set_modification_time(1); }
    // The modification time set back to what it was, as a rewrite that hides itself leaves it: only
    // the change time tells.
    void touch_and_put_back() const {
        set_modification_time(1);
        set_modification_time(-1);
    }

private:
    void set_modification_time(int seconds_later) const {
        struct stat st {};
        fstat(fd_, &st);
        const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + seconds_later, st.st_mtim.tv_nsec}};
        EXPECT_EQ(utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
    }

public:
private:
    int fd_ = -1;
    std::string path_;
};

// Many lines, which take many reads through a small window.
std::string numbers_text(std::size_t bytes_at_least, const std::string& last) {
    std::string text;
    while (text.size() < bytes_at_least) text += "7\n";
    return text + last;
}

// The descriptor, changed by `change` after its first read.
class ChangedAfterFirstRead : public stddev::DescriptorSource {
public:
    ChangedAfterFirstRead(int fd, std::function<void()> change)
        : DescriptorSource(fd), change_(std::move(change)) {}
    std::ptrdiff_t read_some(char* into, std::size_t room) override {
        const std::ptrdiff_t got = DescriptorSource::read_some(into, room);
        if (change_) std::exchange(change_, nullptr)();
        return got;
    }

private:
    std::function<void()> change_;
};

struct Outcome {
    std::vector<double> numbers;
    std::string failure;
};

// Reads the file as the tool does, through a window of 64 bytes, with `change` after the first read.
Outcome read_with_change(const File& file, const std::function<void()>& change) {
    ChangedAfterFirstRead source(file.fd(), change);
    stddev::Input input(source, 64);
    Outcome r;
    try {
        r.numbers = stddev::_read_numbers(input);
    } catch (const stddev::Failure& f) {
        r.failure = f.message;
    }
    return r;
}

TEST(ChangingFile, AnyChangeWhileReadIsAFailureToRead) {
    const std::string text = numbers_text(1000, "59");
    const struct {
        const char* name;
        std::function<void(const File&)> change;
    } rows[] = {
        {"grown", [](const File& f) { f.append("345 9\n"); }},
        {"truncated", [&](const File& f) { f.truncate_to(static_cast<off_t>(text.size() - 1)); }},
        {"truncated to nothing", [](const File& f) { f.truncate_to(0); }},
        {"rewritten in place", [](const File& f) { f.touch_later(); }},
        {"rewritten with its modification time put back", [](const File& f) { f.touch_and_put_back(); }},
        // Another reader of the same open file, whose offset moves for both: the file holds still,
        // but the bytes read are not the file's from the offset on.
        {"read in part by another reader", [](const File& f) { f.read_elsewhere(16); }},
        {"read again from its start by another reader", [](const File& f) { lseek(f.fd(), 0, SEEK_SET); }},
    };
    for (const auto& row : rows) {
        const File file(text);
        const Outcome r = read_with_change(file, [&] { row.change(file); });
        EXPECT_EQ(r.failure, changed) << row.name;
    }
}

// The change decides even over a failure the bytes read would give: they are not the file's.
TEST(ChangingFile, ChangeDecidesOverWhatTheBytesRead) {
    for (const std::string last : {"x", "\xff"}) {
        const File file(numbers_text(1000, last));
        const Outcome r = read_with_change(file, [&] { file.append(" 1"); });
        EXPECT_EQ(r.failure, changed) << last;
    }
}

TEST(ChangingFile, FileThatHoldsStillIsRead) {
    const File file(numbers_text(10000, "9"));
    const Outcome r = read_with_change(file, [] {});
    EXPECT_EQ(r.failure, "");
    ASSERT_EQ(r.numbers.size(), 5001u);
    EXPECT_EQ(r.numbers.back(), 9.0);
}

// A file whose offset is at its end holds nothing more to read.
TEST(ChangingFile, FileReadFromItsEndIsEmpty) {
    const File file("1 2 3");
    ASSERT_EQ(lseek(file.fd(), 0, SEEK_END), 5);
    const Outcome r = read_with_change(file, [] {});
    EXPECT_TRUE(r.numbers.empty());
    EXPECT_EQ(r.failure, "");
}

}  // namespace
