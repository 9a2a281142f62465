/*
 * Tests reg, a registry-style API kept in a text store file with bracketed key sections and
 * name=value lines. The fixture clears program state and points the store at a file in a temporary
 * folder, and Use drops what is in memory so the next call reads the file again, as a new run
 * would. The tests cover creating and opening keys, values keeping their types through the file,
 * names that ignore case, deleting keys and stale handles, and hand-edited or damaged files being
 * moved aside. They also cover store paths that are not regular files, writes that fail and are
 * rolled back, edits made on disk being picked up, and the store path taken from the environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/registry/WinReg.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/StateReset.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testsupport::ReadText;
using namespace reg;

class WinReg : public ::testing::Test {
 protected:
  // Each test gets its own folder. The store file is not created until something is written.
  testsupport::TempDir dir;
  fs::path file = dir / "registry.ini";

  void SetUp() override {
    // Program state is cleared before the store is set, so keys and handles left by an earlier
    // test cannot reach this one.
    vb::ResetProgramState();
    SetStoreFile(file);
  }
  void TearDown() override { vb::ResetProgramState(); }

  // Starts over from what is on disk, as a new run of the program would.
  void Use(const fs::path& store) {
    // Dropping the keys held in memory forces the next call to read the store from disk.
    reg::resetForTest();
    SetStoreFile(store);
  }
  void Write(const fs::path& path, const std::string& text) {
    // Binary mode keeps "\r\n" and the byte-order mark exactly as given.
    std::ofstream(path, std::ios::binary) << text;
  }
  HKEY Create(std::string_view path) {
    HKEY key = 0;
    // A failure is recorded but does not stop the test, and the key then stays 0.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS) << path;
    return key;
  }
  std::vector<std::string> SubkeyNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    // Asks for index after index until a call fails, which normally means ERROR_NO_MORE_ITEMS.
    for (uint32_t i = 0; RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }
  std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    // Null type and data pointers ask for the name only.
    for (uint32_t i = 0; RegEnumValue(key, i, &name, nullptr, nullptr) == ERROR_SUCCESS; ++i)
      names.push_back(name);
    return names;
  }
  std::vector<fs::path> AsideFiles() { return testsupport::AsideStores(dir.path()); }
};

TEST_F(WinReg, MissingStoreHoldsOnlySoftwareAndIsNotCreatedByReading) {
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_FILE_NOT_FOUND);
  // With no file, HKEY_CURRENT_USER still holds Software.
  EXPECT_EQ(SubkeyNames(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
  // Key lookup ignores case, so "SOFTWARE" opens "Software".
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegEnumKey(key, 0, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegQueryValueEx(key, "Top", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  // Software cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(StoreProblem(), "");
  EXPECT_FALSE(fs::exists(file));
  // Only HKEY_CURRENT_USER is served. Another root is an invalid handle.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_INVALID_HANDLE);
}

TEST_F(WinReg, CreateMakesEveryMissingKeyAndKeysKeepCaseAndOrder) {
  HKEY key = 0;
  uint32_t disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Velmora\\Tolvane", &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  HKEY again = 0;
  // Different case and a trailing backslash still find the same key, reported as opened rather
  // than created.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\velmora\\TOLVANE\\", &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Each open gets a new handle, even for the same key.
  EXPECT_NE(again, key);
  // Relative to an open key.
  HKEY software = Create("software");
  HKEY sub = 0;
  ASSERT_EQ(RegCreateKeyEx(software, "Zeta", &sub), ERROR_SUCCESS);
  Create("Software\\Alpha");
  Create("Software\\velmora\\Tolvane\\Deep\\Deeper");

  Use(file);  // everything comes back from the file
  HKEY reopened = Create("Software");
  // Subkeys come back in creation order, not alphabetical order, with the spelling from when each
  // was first made. "velmora" therefore reuses "Velmora".
  EXPECT_EQ(SubkeyNames(reopened), (std::vector<std::string>{"Velmora", "Zeta", "Alpha"}));
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\VELMORA\\tolvane\\deep\\DEEPER", &key),
            ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_SUCCESS);
  EXPECT_EQ(SubkeyNames(key), std::vector<std::string>{"Tolvane"});
  // The section header uses the first spellings and ends with a bare "\n".
  EXPECT_NE(ReadText(file).find("[HKEY_CURRENT_USER\\Software\\Velmora\\Tolvane\\Deep]\n"),
            std::string::npos);
}

TEST_F(WinReg, ValuesKeepTheirTypeAndBytesThroughTheFile) {
  struct Case {
    std::string name;
    uint32_t type;
    std::string data;
  };
  // Data is stored byte for byte. A REG_SZ with no NUL stays that way, a 2-byte DWORD stays 2
  // bytes, and an unknown type number such as 11 is kept as it is.
  const std::vector<Case> cases = {
      {"Top", REG_SZ, "810\0"s},
      {"Empty", REG_SZ, "\0"s},
      {"NoNul", REG_SZ, "abc"},
      {"Odd text", REG_SZ, "a\"b\\c\n\r\t\x01\x7f caf\xC3\xA9 [x]=y;z\0"s},
      {"Path", REG_EXPAND_SZ, "%HOME%\\data\0"s},
      {"List", REG_MULTI_SZ, "a\0b\0\0"s},
      {"Count", REG_DWORD, "\x0a\0\0\x80"s},
      {"Short dword", REG_DWORD, "\x01\x02"s},
      {"Blob", REG_BINARY, "\x00\xff\x10"s},
      {"No bytes", REG_BINARY, ""},
      {"Big", REG_DWORD_BIG_ENDIAN, "\0\0\0\x01"s},
      {"Eleven", 11, "12345678"},
      {"", REG_SZ, "default\0"s},
      {"name \"with\" = and \\", REG_SZ, "x\0"s},
  };
  HKEY key = Create("Software\\Velmora\\Tolvane");
  for (const Case& c : cases)
    ASSERT_EQ(RegSetValueEx(key, c.name, c.type, c.data), ERROR_SUCCESS) << c.name;

  Use(file);
  key = Create("Software\\Velmora\\Tolvane");
  std::vector<std::string> names;
  for (const Case& c : cases) {
    uint32_t type = 0, size = 0;
    std::string data;
    ASSERT_EQ(RegQueryValueEx(key, c.name, &type, nullptr, &size), ERROR_SUCCESS) << c.name;
    // A query with null data still reports the byte count.
    EXPECT_EQ(size, c.data.size()) << c.name;
    ASSERT_EQ(RegQueryValueEx(key, c.name, &type, &data, &size), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
    names.push_back(c.name);
  }
  // Values list in the order they were first set.
  EXPECT_EQ(ValueNames(key), names);
  uint32_t type = 0;
  std::string name, data;
  // Index 6 is the seventh case, "Count".
  ASSERT_EQ(RegEnumValue(key, 6, &name, &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(name, "Count");
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(RegEnumValue(key, static_cast<uint32_t>(cases.size()), &name, &type, &data),
            ERROR_NO_MORE_ITEMS);

  // The settings a user may want to change read plainly.
  const std::string text = ReadText(file);
  // The DWORD bytes 0a 00 00 80 are read little-endian as 8000000a. A string is written without
  // its final NUL, and a multi-string without its closing empty entry.
  for (const char* line : {"\"Top\"=\"810\"\n", "\"Count\"=dword:8000000a\n",
                           "\"List\"=multi:\"a\\0b\\0\"\n", "\"Blob\"=hex:00,ff,10\n",
                           "\"Eleven\"=hex(11):31,32,33,34,35,36,37,38\n", "\"\"=\"default\"\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(WinReg, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  HKEY key = Create("Software\\Velmora\\Tolvane");
  ASSERT_EQ(RegSetValueEx(key, "Top", REG_SZ, "1\0"s), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "Left", REG_SZ, "2\0"s), ERROR_SUCCESS);
  // Setting "TOP" replaces both the data and the type of the existing value, but the name keeps
  // its first spelling, "Top".
  ASSERT_EQ(RegSetValueEx(key, "TOP", REG_DWORD, "\x05\0\0\0"s), ERROR_SUCCESS);
  uint32_t type = 0;
  std::string data;
  ASSERT_EQ(RegQueryValueEx(key, "top", &type, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(data, "\x05\0\0\0"s);
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Top", "Left"}));
  // Deletion also ignores case, so the second delete finds nothing.
  EXPECT_EQ(RegDeleteValue(key, "tOp"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, "Top"), ERROR_FILE_NOT_FOUND);
  Use(file);
  key = Create("Software\\Velmora\\Tolvane");
  EXPECT_EQ(ValueNames(key), std::vector<std::string>{"Left"});
}

TEST_F(WinReg, DeletingKeysAndStaleHandles) {
  HKEY tolvane = Create("Software\\Velmora\\Tolvane");
  HKEY velmora = Create("Software\\Velmora");
  // Velmora still holds Tolvane, so it cannot be deleted while it has subkeys.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Velmora"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(velmora, "Missing"), ERROR_FILE_NOT_FOUND);
  // An empty subkey name is rejected rather than taken to mean the key itself.
  EXPECT_EQ(RegDeleteKey(velmora, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKey(velmora, "TOLVANE"), ERROR_SUCCESS);
  // The handle of the deleted key is still valid as a handle, but its key is gone.
  EXPECT_EQ(RegQueryValueEx(tolvane, "Top", nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetValueEx(tolvane, "Top", REG_SZ, "1\0"s), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(tolvane), ERROR_SUCCESS);
  // A handle closes only once. A second close, like closing 0, is an invalid handle.
  EXPECT_EQ(RegCloseKey(tolvane), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(0), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueEx(0, "Top", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  // Handles are never handed out twice, so a stale one can never close another key.
  HKEY next = Create("Software\\Velmora");
  EXPECT_NE(next, tolvane);
  EXPECT_NE(next, velmora);
  HKEY bad = 0;
  // A name containing a newline is rejected, and so is a 256-character name.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Bad\nName", &bad),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\" + std::string(256, 'k'), &bad),
            ERROR_INVALID_PARAMETER);
  Use(file);
  EXPECT_EQ(SubkeyNames(Create("Software\\Velmora")), std::vector<std::string>{});
}

TEST_F(WinReg, HandEditedFileIsRead) {
  // The reader accepts a byte-order mark, ";" and "#" comments, CRLF line ends, blank lines, a
  // lowercase root name, spaces around "=" and hex bytes, an uppercase DWORD tag, a child section
  // before its parent, and a last line with no newline.
  Write(file,
        "\xEF\xBB\xBF; edited by hand\r\n"
        "# another comment\r\n"
        "\r\n"
        "[hkey_current_user\\Software\\Velmora\\Tolvane\\Child]\r\n"
        "  \"Leaf\" = \"yes\"  \r\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Tolvane]\r\n"
        "\"Top\"=\"100\"\r\n"
        "\"Bytes\"=hex: 01, 02 ,03\r\n"
        "\"Number\"=DWORD:ff\r\n"
        "\"Top\"=\"200\"\r\n"
        "[HKEY_CURRENT_USER]\n"
        "\"AtRoot\"=expand:\"x\"");
  HKEY key = Create("Software\\Velmora\\Tolvane");
  EXPECT_EQ(StoreProblem(), "");
  EXPECT_EQ(SubkeyNames(key), std::vector<std::string>{"Child"});
  // "Top" keeps its first position even though it is set twice.
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Top", "Bytes", "Number"}));
  std::string data;
  uint32_t type = 0;
  ASSERT_EQ(RegQueryValueEx(key, "Top", &type, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(data, "200\0"s);  // the later line wins
  ASSERT_EQ(RegQueryValueEx(key, "Bytes", &type, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(data, "\x01\x02\x03");
  ASSERT_EQ(RegQueryValueEx(key, "Number", &type, &data, nullptr), ERROR_SUCCESS);
  // dword:ff is stored as the 4 bytes ff 00 00 00.
  EXPECT_EQ(data, "\xff\0\0\0"s);
  // Values may sit on the HKEY_CURRENT_USER root itself, and the expand: tag gives REG_EXPAND_SZ.
  ASSERT_EQ(RegQueryValueEx(HKEY_CURRENT_USER, "AtRoot", &type, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  HKEY child = 0;
  ASSERT_EQ(RegOpenKeyEx(key, "child", &child), ERROR_SUCCESS);
  ASSERT_EQ(RegQueryValueEx(child, "leaf", &type, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(data, "yes\0"s);
  // Software exists even when the file never named it on its own.
  EXPECT_EQ(SubkeyNames(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
}

TEST_F(WinReg, DamagedStoreGivesNoKeysAndIsKeptAsideAsSoonAsItIsRead) {
  const std::string good = "[HKEY_CURRENT_USER\\Software\\Velmora]\n\"A\"=\"1\"\n";
  const char* const damaged[] = {
      "garbage",
      "\"A\"=\"2\"",  // bad only before any section: this case goes first in the file
      "\"B\"=\"unterminated",
      "\"B\"=\"bad \\q escape\"",
      "\"B\"=hex:1,02",
      "\"B\"=dword:123456789",
      "\"B\"=hex(x):00",
      "\"B\" \"no equals\"",
      "\"B\"=\"text\" trailing",
      "[HKEY_LOCAL_MACHINE\\Software]",
      "[HKEY_CURRENT_USER\\\\Software]",
      "[HKEY_CURRENT_USER\\Software",
  };
  int round = 0;
  for (const char* bad : damaged) {
    SCOPED_TRACE(bad);
    // The second case is the only one that is bad by where it stands: before any section.
    const std::string text = round == 1 ? std::string(bad) + "\n" + good : good + bad + "\n";
    const int line = round == 1 ? 1 : 3;
    ++round;
    // Files kept aside by earlier rounds are removed, so exactly one file is counted.
    for (const fs::path& aside : AsideFiles()) fs::remove(aside);
    Write(file, text);
    Use(file);
    HKEY key = 0;
    // A single bad line drops the whole store, including the good section.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_FILE_NOT_FOUND);
    // The read keeps the file aside at once, whole, and says where it went.
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), text);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(StoreProblem(), "The registry store " + file.string() + " is damaged at line " +
                                  std::to_string(line) + "; it is kept as " + aside[0].string());
    // The next run starts from a clean store, whether or not anything was written meanwhile.
    Use(file);
    EXPECT_EQ(StoreProblem(), "");

    Create("Software\\Velmora\\Tolvane");
    EXPECT_EQ(StoreProblem(), "");
    // Writing a new store keeps no further copies aside.
    EXPECT_EQ(AsideFiles(), aside);
    Use(file);
    EXPECT_EQ(StoreProblem(), "");
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora\\Tolvane", &key), ERROR_SUCCESS);
  }
}

// Only a regular file is ever set aside or replaced. A store path that names a folder, a FIFO or
// a device (as /dev/null does, to keep no settings) is left as it is: nothing is read from it
// (a FIFO would block the reader), nothing is renamed or written, and the keys made live in
// memory for the run.
TEST_F(WinReg, APathThatNamesNoFileIsLeftAloneAndTheKeysLiveInMemory) {
  struct Kind {
    const char* name;
    const char* what;
    std::function<bool(const fs::path&)> make;
  };
  const Kind kinds[] = {
      {"folder", "a folder",
       [](const fs::path& p) { return fs::create_directories(p / "inside"); }},
      {"fifo", "a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      // A device node like /dev/null, made where renaming it would harm nothing (root only).
      {"device", "a character device",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const fs::path store = dir / kind.name;
    // A kind that cannot be made is skipped. Only the device case may fail quietly.
    if (!kind.make(store)) {
      // Only root makes device nodes.
      if (std::string_view(kind.name) != "device") ADD_FAILURE() << "cannot make " << kind.what;
      continue;
    }
    // symlink_status reads the node itself, so the later check sees the path unchanged.
    const fs::file_type type = fs::symlink_status(store).type();
    Use(store);
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(StoreProblem(), "The registry store " + store.string() + " is " + kind.what +
                                  ", not a file: the settings are kept for this run only");
    // This is a problem with reading, not with writing.
    EXPECT_FALSE(StoreProblemIsWrite());
    key = Create("Software\\Velmora\\Tolvane");
    ASSERT_EQ(RegSetValueEx(key, "Top", REG_SZ, "1\0"s), ERROR_SUCCESS);
    std::string data;
    ASSERT_EQ(RegQueryValueEx(key, "Top", nullptr, &data, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(data, "1\0"s);
    // The path is as it was, and nothing was put beside it.
    EXPECT_EQ(fs::symlink_status(store).type(), type);
    EXPECT_TRUE(AsideFiles().empty());
    // The folder holds only the stores made so far, one for each kind tried, with nothing beside
    // them. The device comes last, so skipping it leaves the count right.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              std::distance(std::begin(kinds), &kind) + 1);
    // The next run starts empty again.
    Use(store);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_FILE_NOT_FOUND);
  }
}

// A regular file that cannot be read is kept aside, with the system's reason (not as root, who
// reads every file).
TEST_F(WinReg, UnreadableStoreIsKeptAside) {
  Write(file, "[HKEY_CURRENT_USER\\Software\\Velmora]\n");
  // Removing every permission makes the file unreadable, except for a user who can read every
  // file, who is skipped below.
  fs::permissions(file, fs::perms::none);
  std::string text;
  if (vb::ReadWholeFile(file, text)) GTEST_SKIP() << "this user reads every file";
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_FILE_NOT_FOUND);
  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(StoreProblem(), "Cannot read the registry store " + file.string() +
                                ": Permission denied; it is kept as " + aside[0].string());
  // Once the old file is kept aside, a write creates a new regular file at the store path.
  Create("Software\\Velmora");
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(WinReg, ChangeThatCannotBeWrittenIsUndoneAndReported) {
  // A store whose folder cannot be made: its parent is a file.
  Write(dir / "blocker", "x");
  const fs::path blocked = dir / "blocker" / "registry.ini";
  Use(blocked);
  HKEY key = 0;
  // The key cannot be saved, so it is not kept in memory either, as the open below shows.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_REGISTRY_IO_FAILED);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(StoreProblem(),
            "Cannot write the registry store " + blocked.string() + ": Not a directory");
  EXPECT_TRUE(StoreProblemIsWrite());

  // A store file marked read-only.
  Use(file);
  key = Create("Software\\Velmora");
  ASSERT_EQ(RegSetValueEx(key, "Top", REG_SZ, "1\0"s), ERROR_SUCCESS);
  // Making the file read-only makes every later change fail to save.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = ReadText(file);
  EXPECT_EQ(RegSetValueEx(key, "Top", REG_SZ, "2\0"s), ERROR_REGISTRY_IO_FAILED);
  EXPECT_EQ(RegDeleteValue(key, "Top"), ERROR_REGISTRY_IO_FAILED);
  // Each failed change is undone: the value in memory stays "1" and the file is unchanged.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Velmora"), ERROR_REGISTRY_IO_FAILED);
  std::string data;
  ASSERT_EQ(RegQueryValueEx(key, "Top", nullptr, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(data, "1\0"s);
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(StoreProblem(),
            "Cannot write the registry store " + file.string() + ": Permission denied");
  // Opening an existing key writes nothing, so it still works.
  uint32_t disposition = 0;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Velmora", &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Once the file can be written again, a successful write clears the reported problem.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(RegSetValueEx(key, "Top", REG_SZ, "3\0"s), ERROR_SUCCESS);
  EXPECT_EQ(StoreProblem(), "");
}

TEST_F(WinReg, ChangesMadeOnDiskAreReadAgain) {
  HKEY key = Create("Software\\Velmora");
  ASSERT_EQ(RegSetValueEx(key, "Top", REG_SZ, "1\0"s), ERROR_SUCCESS);
  // The file is rewritten outside the API. The next query sees the new data, so the store is read
  // again.
  Write(file, "[HKEY_CURRENT_USER\\Software\\Velmora]\n\"Top\"=\"changed\"\n\"New\"=\"x\"\n");
  std::string data;
  ASSERT_EQ(RegQueryValueEx(key, "Top", nullptr, &data, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(data, "changed\0"s);
  // A change made now keeps what was added on disk.
  ASSERT_EQ(RegSetValueEx(key, "Left", REG_SZ, "2\0"s), ERROR_SUCCESS);
  // Values read from disk keep their order, and the new value goes after them.
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Top", "New", "Left"}));
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is saved before anything changes. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Puts back the saved value, or unsets the variable if it was unset before.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Keeps the pointer it was given, not a copy, so the name must outlive the object. Every use
  // here passes a literal.
  const char* name_;
  // Empty when the variable was unset at construction.
  std::optional<std::string> old_;
};

TEST_F(WinReg, StoreFileFollowsTheEnvironment) {
  // An empty path makes StoreFile work the path out from the environment.
  SetStoreFile({});
  ScopedEnv home("HOME", "/home/pilot");
  {
    ScopedEnv store("TOLVANE_REGISTRY", "/tmp/elsewhere/store.ini");
    ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    // TOLVANE_REGISTRY wins over XDG_CONFIG_HOME.
    EXPECT_EQ(StoreFile(), fs::path("/tmp/elsewhere/store.ini"));
  }
  ScopedEnv store("TOLVANE_REGISTRY", nullptr);
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(StoreFile(), fs::path("/cfg/Velmora/Tolvane/registry.ini"));
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");  // ignored, as the XDG rules say
    EXPECT_EQ(StoreFile(), fs::path("/home/pilot/.config/Velmora/Tolvane/registry.ini"));
  }
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  // Without XDG_CONFIG_HOME, the store goes under HOME/.config.
  EXPECT_EQ(StoreFile(), fs::path("/home/pilot/.config/Velmora/Tolvane/registry.ini"));
  // A path set explicitly overrides the environment again.
  SetStoreFile(file);
  EXPECT_EQ(StoreFile(), file);
}

}  // namespace
