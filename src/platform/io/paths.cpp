/*
 * Finds the data and user folders, and reads and writes whole files. Each folder is worked out on
 * first use and kept in a file-level string, where empty means not chosen yet, so a folder set
 * earlier wins over the search. Reads fill the caller's string only on success. Writes go through
 * a temporary file renamed over the target, with errors returned as text, which the
 * WriteFileAtomic wrapper logs.
 */
#include "platform/io/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/storage.h"
#include "platform/log/log.h"

#ifndef GLOMPER_DEFAULT_DATA
#define GLOMPER_DEFAULT_DATA "data"
#endif

namespace engine {
namespace {
std::string g_data, g_user;
}  // namespace

const std::string& Paths::DataDir() {
    if (g_data.empty()) {
        if (const char* env = std::getenv("GLOMPER_DATA")) {
            g_data = env;
        } else {
            // Beside the program (a build tree), else where an install puts it (<prefix>/share/glomper
            // beside <prefix>/bin), else the build's own data folder.
            const std::string exe = storage::ProgramDir();
            // The fallback is set first; a candidate replaces it only if it has a scenes folder,
            // so a bare data folder is passed over.
            g_data = GLOMPER_DEFAULT_DATA;
            for (const std::string& dir : {exe + "/data", exe + "/../share/glomper"}) {
                std::error_code ec;
                if (std::filesystem::is_directory(dir + "/scenes", ec)) {
                    g_data = std::filesystem::weakly_canonical(dir, ec).string();
                    if (ec) g_data = dir;
                    break;
                }
            }
        }
    }
    return g_data;
}
void Paths::SetDataDir(const std::string& dir) {
    g_data = dir;
}

const std::string& Paths::UserDir() {
    if (g_user.empty()) {
        g_user = storage::DefaultUserDir();
        while (g_user.size() > 1 && g_user.back() == '/') g_user.pop_back();
    }
    std::error_code ec;
    std::filesystem::create_directories(g_user, ec);
    return g_user;
}
void Paths::SetUserDir(const std::string& dir) {
    g_user = dir;
    std::error_code ec;
    std::filesystem::create_directories(g_user, ec);
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) return false;
    out = ss.str();
    return true;
}

ReadStatus ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& out) {
    std::error_code ec;
    // The error code separates a file that is not there from one whose presence could not be
    // determined, as under a folder without access.
    if (!std::filesystem::exists(path, ec)) return ec ? ReadStatus::Unreadable : ReadStatus::Missing;
    std::ifstream f(path, std::ios::binary);
    if (!f) return ReadStatus::Unreadable;
    std::string text;
    char buf[16384];
    // Read in pieces rather than trusting the size on disk: a pipe or a growing file has none.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        // The last piece is usually short: read() then fails but gcount() is above 0, so its bytes
        // are still added. A file of 20000 bytes arrives as 16384 and 3616.
        text.append(buf, static_cast<std::size_t>(f.gcount()));
        // A file of exactly maxBytes passes. Checking after each piece means at most one buffer is
        // held beyond the limit.
        if (text.size() > maxBytes) return ReadStatus::TooLarge;
    }
    if (f.bad()) return ReadStatus::Unreadable;
    out = std::move(text);
    return ReadStatus::Ok;
}

std::string DescribeRead(ReadStatus status, const std::string& path, std::size_t maxBytes) {
    switch (status) {
        case ReadStatus::Ok:
            return "read";
        case ReadStatus::Missing:
            return "not found";
        case ReadStatus::Unreadable:
            return "cannot read";
        case ReadStatus::TooLarge: {
            std::error_code ec;
            auto size = std::filesystem::file_size(path, ec);
            return "too large (" +
                   (ec ? std::string("more than ") + std::to_string(maxBytes) : std::to_string(size)) +
                   " bytes, at most " + std::to_string(maxBytes) + ")";
        }
    }
    return "cannot read";
}

std::string TryWriteFileAtomic(const std::string& path, const std::string& contents) {
    // Reads errno, so it must run before a close or unlink can overwrite it.
    auto failed = [](const std::string& what, const std::string& file) {
        return what + " " + file + ": " + std::strerror(errno);
    };
    std::filesystem::path target(path);
    // Placed beside the target so the rename stays within one folder; a rename across file systems
    // would fail.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot write", tmp);
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string error = failed("cannot write", tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return error;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string error = failed("cannot flush", tmp);
        ::unlink(tmp.c_str());
        return error;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string error = failed("cannot replace", path);
        ::unlink(tmp.c_str());
        return error;
    }
    // A bare file name has no parent path, so the current folder is meant.
    storage::CommitFolder(target.has_parent_path() ? target.parent_path().string() : ".");
    return {};
}

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
    std::string error = TryWriteFileAtomic(path, contents);
    if (!error.empty()) Log::Error(error);
    return error.empty();
}

}  // namespace engine
