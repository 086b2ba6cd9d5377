#pragma once
#include <filesystem>

namespace runner {

// One running game per data folder: an exclusive flock on "vantor.lock" in the folder, held for
// the life of the run. The kernel drops it when the process ends however it ends, so a kill
// never leaves a stale lock. Taken before the game reads or writes anything there.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "vantor.lock";

    // Throws std::invalid_argument ("another Vantor is running with this data folder") when
    // another process holds the folder. A folder where the lock cannot be made at all (read
    // only, say) is played without one, as the game then plays from memory anyway.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace runner
