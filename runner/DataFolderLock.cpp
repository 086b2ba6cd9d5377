/*
 * Claims a data folder for one process by holding an open descriptor with an exclusive flock on
 * it. The constructor ends in one of three ways: locked, unlocked with a warning, or an exception
 * when the lock is taken.
 */
#include "runner/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace runner {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return;  // files in the working folder: an embedding's own choice
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::filesystem::path file = dataDir / kFileName;
    // Close-on-exec matters because a program started from here would otherwise inherit the
    // descriptor and keep the lock alive.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        engine::Log::Warning("Data folder: cannot make the lock " + engine::PrintableText(file.string()) + " (" +
                             std::strerror(errno) + "); a second game on this folder would not be stopped");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    // errno is saved before close can overwrite it, and the close comes before the throw because a
    // throwing constructor runs no destructor.
    int why = errno;
    ::close(fd);
    fd = -1;
    if (why == EWOULDBLOCK)
        throw std::invalid_argument("another Vantor is running with this data folder (" +
                                    engine::PrintableText(dataDir.string()) + ")");
    engine::Log::Warning("Data folder: cannot lock " + engine::PrintableText(file.string()) + " (" +
                         std::strerror(why) + ")");
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);  // closing the last descriptor drops the lock
}

}  // namespace runner
