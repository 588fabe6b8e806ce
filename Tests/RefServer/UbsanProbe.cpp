// One UBSan finding, made as the descriptor flood would meet it, for
// FloodUbsanSettingTest: built with the project's sanitizer flags, it prints
// "went on" at its end only when the finding did not stop it.
//
// ubsan_probe false-vptr       a member call on a valid object, out of descriptors
// ubsan_probe signed-overflow  INT_MAX + 1, out of descriptors
// ubsan_probe wrong-downcast   a base pointer cast to a derived type it is not

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

struct Instrument {
    virtual ~Instrument() = default;
    virtual int strings() const { return 0; }
};

struct Guitar : Instrument {
    int strings() const override { return 6; }
    int frets() const { return 19; }
};

struct Drum : Instrument {
};

// Every descriptor the limit allows, held until the object goes: as the flood
// leaves the process, where not even a pipe can be made.
class AllDescriptorsTaken {
public:
    AllDescriptorsTaken()
    {
        rlimit limit {};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 64);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        m_fds.reserve(limit.rlim_cur);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_fds.push_back(fd);
    }
    ~AllDescriptorsTaken()
    {
        // LeakSanitizer reads /proc at exit.
        for (int fd : m_fds)
            ::close(fd);
    }
    AllDescriptorsTaken(const AllDescriptorsTaken&) = delete;
    AllDescriptorsTaken& operator=(const AllDescriptorsTaken&) = delete;

    static bool noneLeft()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return true;
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }

private:
    std::vector<int> m_fds;
};

// Opaque to the optimiser, so the pointer's type is all the check knows.
Instrument* made(bool guitar)
{
    static Guitar theGuitar;
    static Drum theDrum;
    return guitar ? static_cast<Instrument*>(&theGuitar) : static_cast<Instrument*>(&theDrum);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view finding = argc > 1 ? argv[1] : "";
    int result = 0;
    if (finding == "false-vptr") {
        Instrument* guitar = made(true);
        {
            AllDescriptorsTaken taken;
            if (!AllDescriptorsTaken::noneLeft()) {
                std::fprintf(stderr, "ubsan_probe: a descriptor was left\n");
                return 3;
            }
            // The first check of the type in this process reads the object
            // through a pipe it cannot make now.
            result = guitar->strings();
        }
    } else if (finding == "signed-overflow") {
        volatile int most = INT_MAX;
        AllDescriptorsTaken taken;
        result = most + 1;
    } else if (finding == "wrong-downcast") {
        result = static_cast<Guitar*>(made(false))->frets();
    } else {
        std::fprintf(stderr, "usage: ubsan_probe false-vptr | signed-overflow | wrong-downcast\n");
        return 2;
    }
    std::printf("went on (%d)\n", result);
    return 0;
}
