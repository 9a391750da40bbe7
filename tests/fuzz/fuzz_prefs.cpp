// The store file comes from outside: whatever bytes it holds, the store must open, work and
// save. An input whose first byte is odd patches a real store file (triples of offset high byte,
// offset low byte, value), so mutations also reach well-formed pages; otherwise the rest of the
// input is the file itself.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {
std::string g_dir;
std::string g_realStore;

std::string StorePath() {
    return g_dir + "/prefs.db";
}

void ClearFolder() {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(g_dir, ec)) fs::remove_all(e.path(), ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    // Memory-backed when available: the store syncs the disk on close, which would bound the
    // fuzzer's speed.
    char shm[] = "/dev/shm/fuzz-prefs-XXXXXX";
    char tmp[] = "/tmp/fuzz-prefs-XXXXXX";
    const char* dir = mkdtemp(shm);
    g_dir = dir ? dir : mkdtemp(tmp);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
    // A small store like the game's, written by the store itself.
    PlayerPrefs::Open(StorePath());
    PlayerPrefs::SetInt("PlayerAllCoin", 40);
    PlayerPrefs::SetInt("CupGraph13", -7);
    PlayerPrefs::SetString("SelectBoyAndGril", "男生");
    PlayerPrefs::SetFloat("Volume", 0.75f);
    PlayerPrefs::Close();
    g_realStore = ReadFile(StorePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file;
    if (size > 0 && (data[0] & 1)) {
        file = g_realStore;
        for (size_t i = 1; i + 2 < size; i += 3)
            file[((size_t(data[i]) << 8) | data[i + 1]) % file.size()] = char(data[i + 2]);
    } else if (size > 0) {
        file.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    }
    ClearFolder();
    std::ofstream(StorePath(), std::ios::binary) << file;

    const int warningsBefore = Log::WarningCount();
    if (!PlayerPrefs::Open(StorePath())) {
        // Any bytes leave a usable file store, except a good store of a newer version (of the
        // game or of SQLite's file format): that one is left exactly as it is, never written.
        if (PlayerPrefs::SaveProblem() != PrefsProblem::NewerVersion) __builtin_trap();
        if (Log::WarningCount() - warningsBefore > 1) __builtin_trap();
        PlayerPrefs::SetInt("PlayerAllCoin", 41);
        if (PlayerPrefs::Save()) __builtin_trap();
        PlayerPrefs::Close();
        if (ReadFile(StorePath()) != file) __builtin_trap();
        return 0;
    }
    if (Log::WarningCount() - warningsBefore > 1) __builtin_trap();  // one warning at most
    bool movedAside = false;
    for (auto& e : fs::directory_iterator(g_dir))
        movedAside |= e.path().filename().string().starts_with("prefs.db.damaged-");
    if (movedAside && !PlayerPrefs::ToJson().empty())
        __builtin_trap();  // a damaged file gives defaults

    // Whatever was read must be safe to use.
    (void)PlayerPrefs::GetInt("PlayerAllCoin");
    (void)PlayerPrefs::GetString("SelectBoyAndGril", "男生");
    (void)PlayerPrefs::GetFloat("Volume");
    (void)PlayerPrefs::ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    PlayerPrefs::SetInt("PlayerAllCoin", 41);
    PlayerPrefs::SetString("SelectBoyAndGril", "女生");
    PlayerPrefs::DeleteKey("CupGraph13");
    if (!PlayerPrefs::Save()) __builtin_trap();
    PlayerPrefs::Close();

    if (!PlayerPrefs::Open(StorePath()) || PlayerPrefs::GetInt("PlayerAllCoin") != 41 ||
        PlayerPrefs::GetString("SelectBoyAndGril") != "女生" || PlayerPrefs::HasKey("CupGraph13"))
        __builtin_trap();
    PlayerPrefs::Close();
    return 0;
}
