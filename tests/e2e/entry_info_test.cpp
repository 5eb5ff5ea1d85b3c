// Identity query of every built deliverable through its exported Info: codes, texts, embedded
// data and symbolic enumeration values (each deliverable's own in its e2e_cases.h).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "entry_applet.h"
#include "scratch_dir.h"

namespace {

using kor_test::AppletLibrary;
using kor_test::SymbolicValue;

// The two error results Info must return, compared exactly. kBadArgument is for a refused argument
// or symbol name. kUnsupported is for a code Info does not know.
constexpr int kBadArgument = -2070;
constexpr int kUnsupported = -2130;

// Each instance is one built deliverable's name. lib() reaches that deliverable's shared library
// and numbers() reaches its own expected values, so one test body checks every deliverable.
class EntryInfo : public ::testing::TestWithParam<std::string> {
 protected:
  AppletLibrary& lib() { return AppletLibrary::at(kor_test::libraryPath(GetParam())); }
  const kor_test::E2eNumbers& numbers() { return kor_test::tablesFor(GetParam()).numbers; }
};

// A slot that shows whether Info wrote it.
void* const kUntouched = reinterpret_cast<void*>(uintptr_t{0x5a5a5a5a});

// A code, and the value Info must return for it when called with zero arguments and two output
// slots.
struct FixedAnswer {
  int code;
  int result;
};

// Every code here must return its number and leave both slots at kUntouched, so these codes answer
// only through the return value. The three rows taken from numbers() are the ones whose answers
// differ between deliverables.
TEST_P(EntryInfo, CodesWithoutOutputAnswerTheirFixedNumbers) {
  const FixedAnswer answers[] = {
      {0x350, numbers().rgbFlag},
      {0x410, 0},
      {0x415, 1},
      {0x700, 1},
      {0x750, 1},
      {0x760, 1},
      {0x800, 0x20001},
      {0x870, 0},
      {0x880, 1877},
      {0x890, 0},
      {0xa00, 0},
      {0xb00, numbers().areaScan},
      {0xc00, 0},
      {0xd00, 0},
      {0x1200, 1},
      {0x1210, 1},
      {0x1220, 1},
      {0x1230, 0},
      {0x1240, 0},
      {0x1250, 1},
      {0x1260, numbers().answer1260},
  };
  for (const FixedAnswer& answer : answers) {
    void* out1 = kUntouched;
    void* out2 = kUntouched;
    // The code is streamed in hex so a failing row names itself.
    EXPECT_EQ(lib().info(answer.code, 0, 0, &out1, &out2), answer.result) << std::hex << answer.code;
    EXPECT_EQ(out1, kUntouched) << std::hex << answer.code;
    EXPECT_EQ(out2, kUntouched) << std::hex << answer.code;
  }
}

TEST_P(EntryInfo, TextsOfTheIdentity) {
  // The deliverable's own code/text pairs are copied, and code 0x1050 is added with the
  // deliverable's name as its expected text.
  std::vector<std::pair<int, const char*>> texts = numbers().texts;
  texts.emplace_back(0x1050, GetParam().c_str());
  for (const auto& [code, expected] : texts) {
    void* out1 = kUntouched;
    const char* text = nullptr;
    // Each text code returns 0, puts its text pointer in the second slot and leaves the first slot
    // alone.
    ASSERT_EQ(lib().info(code, 0, 0, &out1, &text), 0);
    EXPECT_STREQ(text, expected) << std::hex << code;
    EXPECT_EQ(out1, kUntouched);
  }
}

// These codes write slots when given them, so here they must return 0 with both slots null.
TEST_P(EntryInfo, NullSlotsAreSkipped) {
  EXPECT_EQ(lib().info(0x1000, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(lib().info(0x411, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(lib().info(0x900, 0, 0, nullptr, nullptr), 0);
}

TEST_P(EntryInfo, DesignIdentifiersAreUuids) {
  // The pattern has no uppercase letters, so an identifier in uppercase hex fails the match.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  for (int code : {0x413, 0x414}) {
    const char* text = nullptr;
    ASSERT_EQ(lib().info(code, 0, 0, nullptr, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(std::regex_match(text, uuid)) << text;
  }
}

// Both codes put a byte count in the first slot and a data pointer in the second. The bytes must
// match, byte for byte, the icon in the source tree and the design file in the design folder.
TEST_P(EntryInfo, IconAndDesignImageAreTheEmbeddedFiles) {
  const struct {
    int code;
    std::string file;
  } blobs[] = {
      {0x411, kor_test::sourceDir() + "/applets/" + GetParam() + "/icon.png"},
      {0x412, kor_test::designDir() + "/" + GetParam() + ".bix"},
  };
  for (const auto& blob : blobs) {
    const std::string expected = kor_test::readFile(blob.file);
    // An empty or unreadable file would make the comparison pass vacuously.
    ASSERT_FALSE(expected.empty()) << blob.file;
    uintptr_t size = 0;
    const char* data = nullptr;
    // The flag arguments play no part.
    ASSERT_EQ(lib().info(blob.code, 3, -4, &size, &data), 0);
    // The size is checked first so that memcmp never reads past the returned data when the lengths
    // differ.
    ASSERT_EQ(size, expected.size());
    EXPECT_EQ(std::memcmp(data, expected.data(), size), 0);
  }
}

TEST_P(EntryInfo, Code0900StoresNull) {
  void* out1 = kUntouched;
  // Given only a first slot, 0x900 stores null in it and returns 0.
  EXPECT_EQ(lib().info(0x900, 0, 0, &out1, nullptr), 0);
  EXPECT_EQ(out1, nullptr);
}

// In these rows 0x1210 to 0x1260 refuse a non-zero first argument. 0x1210 and 0x1260 still answer
// normally with a non-zero second argument, while 0x1230 and 0x1240 refuse one. 0x1200 ignores
// both arguments.
TEST_P(EntryInfo, FlagQueriesRefuseNonZeroArguments) {
  const struct {
    int code, first, second, result;
  } cases[] = {
      {0x1210, 1, 0, kBadArgument},
      {0x1210, 0, 5, 1},
      {0x1220, -1, 0, kBadArgument},
      {0x1230, 0, 1, kBadArgument},
      {0x1230, 1, 0, kBadArgument},
      {0x1240, 0, 7, kBadArgument},
      {0x1250, 2, 2, kBadArgument},
      {0x1260, 1, 0, kBadArgument},
      {0x1260, 0, 9, numbers().answer1260},
      {0x1200, 7, 7, 1},
      {0x1200, -1, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lib().info(c.code, c.first, c.second, nullptr, nullptr), c.result)
        << std::hex << c.code << std::dec << " " << c.first << " " << c.second;
  }
}

TEST_P(EntryInfo, UnknownCodesAreUnsupportedAndWriteNothing) {
  // Zero and negative codes are refused. So are 0x351 and 0x1270, which sit next to known codes,
  // so codes must match exactly.
  for (int code : {0x9999, -1, -0x1000, 0, 0x351, 0x1234, 0x1270}) {
    void* out1 = kUntouched;
    void* out2 = kUntouched;
    EXPECT_EQ(lib().info(code, 0, 0, &out1, &out2), kUnsupported) << code;
    EXPECT_EQ(out1, kUntouched);
    EXPECT_EQ(out2, kUntouched);
  }
}

TEST_P(EntryInfo, EverySymbolicEnumerationValue) {
  ASSERT_FALSE(numbers().symbols.empty());
  for (const SymbolicValue& symbol : numbers().symbols) {
    // Code 0x1100 reads the symbol name through the first slot and returns its value. The
    // const_cast exists only because the slot is a non-const pointer.
    EXPECT_EQ(lib().info(0x1100, 0, 0, const_cast<char*>(symbol.name), nullptr), symbol.value) << symbol.name;
  }
}

TEST_P(EntryInfo, SymbolicNamesAreExactAndCaseSensitive) {
  // A null name is refused like an unknown one.
  EXPECT_EQ(lib().info(0x1100, 0, 0, nullptr, nullptr), kBadArgument);
  std::vector<std::string> refused = {"fg_yes", "FG_YES ", ""};
  // The refused list also takes names that belong to other deliverables, so each library knows
  // only its own symbols.
  refused.insert(refused.end(), numbers().foreignSymbols.begin(), numbers().foreignSymbols.end());
  // Each of its own names in other letter case.
  for (const SymbolicValue& symbol : numbers().symbols) {
    std::string other = symbol.name;
    for (char& c : other)
      c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
    if (other != symbol.name) refused.push_back(other);
  }
  for (const std::string& name : refused) {
    EXPECT_EQ(lib().info(0x1100, 0, 0, const_cast<char*>(name.c_str()), nullptr), kBadArgument) << name;
  }
  // The arguments play no part in the lookup.
  const SymbolicValue& first = numbers().symbols.front();
  EXPECT_EQ(lib().info(0x1100, 12, -3, const_cast<char*>(first.name), nullptr), first.value);
}

TEST_P(EntryInfo, FirstSymbolicQueriesOnSeveralThreadsAllSeeTheFilledTable) {
  // A fresh instance of the library, whose table is not built yet.
  AppletLibrary* fresh = AppletLibrary::fresh(kor_test::libraryPath(GetParam()));
  ASSERT_TRUE(fresh->loaded());
  const std::vector<SymbolicValue>& symbols = numbers().symbols;
  std::vector<std::thread> threads;
  // Each thread counts its mismatches in its own element, so the counter needs no lock.
  std::vector<int> wrong(8, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Each thread starts at a different offset. With 20 symbols, thread 2 starts at index 26 %
        // 20 = 6, so the first lookups overlap in different orders.
        const SymbolicValue& symbol = symbols[(i + t * 13) % symbols.size()];
        if (fresh->info(0x1100, 0, 0, const_cast<char*>(symbol.name), nullptr) != symbol.value) {
          ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int count : wrong) {
    EXPECT_EQ(count, 0);
  }
}

// On a fresh instance, codes 0x1030 and 0x1040 return 0, store null in the first slot and leave
// the second untouched.
TEST_P(EntryInfo, BoardAndDesignHandlesAreNullBeforeAnyObject) {
  AppletLibrary* fresh = AppletLibrary::fresh(kor_test::libraryPath(GetParam()));
  ASSERT_TRUE(fresh->loaded());
  for (int code : {0x1030, 0x1040}) {
    void* out1 = kUntouched;
    void* out2 = kUntouched;
    EXPECT_EQ(fresh->info(code, 0, 0, &out1, &out2), 0);
    EXPECT_EQ(out1, nullptr);
    EXPECT_EQ(out2, kUntouched);
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, EntryInfo, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
