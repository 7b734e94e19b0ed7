#pragma once
// Starting a built program in a child process, with its standard streams in scratch files, for the
// end-to-end tests.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct Outcome {
    std::string out, err;
    int status = -1;  // exit status, or 128 + signal
    long peak_rss_kib = 0;  // the most memory the process held at once
};

// Whether the program under test may run under a lowered limit on address space. Sanitizers reserve
// far more address space than any such limit, and an emulator (`launcher`) reserves its guest's, so
// neither can run so.
inline bool address_space_can_be_limited(std::string_view launcher) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#endif
#endif
    return launcher.empty();
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens `path` as descriptor `fd` (in the child, before exec).
inline void reopen(int fd, const char* path, int flags) {
    const int opened = open(path, flags, 0600);
    if (opened < 0) _exit(126);
    if (opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
}

// The words that start `program`: a cross-built program runs under the build's emulator
// (`launcher`, such as "qemu-aarch64"; empty for a native build).
inline std::vector<std::string> command_words(const std::string& launcher, const std::string& program,
                                              const std::vector<std::string>& args = {}) {
    std::vector<std::string> words;
    std::istringstream in(launcher);
    for (std::string word; in >> word;) words.push_back(word);
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

// argv for execvp: pointers into `words`, which must outlive it.
inline std::vector<char*> argv_of(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

// A scratch folder with the child's standard input (written here), output and error.
class Scratch {
public:
    explicit Scratch(const std::string& input) {
        char dir_template[] = "/tmp/e2e_XXXXXX";
        dir_ = mkdtemp(dir_template);
        in = dir_ + "/in";
        out = dir_ + "/out";
        err = dir_ + "/err";
        std::ofstream(in, std::ios::binary) << input;
    }
    ~Scratch() {
        for (const std::string& path : {in, out, err}) std::remove(path.c_str());
        rmdir(dir_.c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Waits for the child and gives what it wrote and how it ended.
    Outcome finish(pid_t pid) const {
        int wstatus = 0;
        rusage usage{};
        wait4(pid, &wstatus, 0, &usage);
        Outcome r;
        r.peak_rss_kib = usage.ru_maxrss;
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    std::string in, out, err;

private:
    std::string dir_;
};

}  // namespace test_support
