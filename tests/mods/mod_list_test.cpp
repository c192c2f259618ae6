// The mods of the game folder as the Import/Export menu lists them.
#include "mods/mod_list.h"

#include <gtest/gtest.h>

#include "mods/mod_folder_fixture.h"

namespace quord {
namespace {

class ModListTest : public ModFolderTest {};

TEST_F(ModListTest, ListFilesOfAnyCaseSortedByNameIgnoringCase) {
  for (const char* file : {"zeta.ORD", "Alpha.ord", "beta.Ord", "QUOR'BAK.ORD", "NOFOLDER.ORD", "A\\B.ORD"})
    WriteBytes(game_ / file, " 1\r\n 0\r\n 0\r\n");
  for (const char* folder : {"zeta", "ALPHA", "beta", "QUOR'BAK", "FOLDER.ORD", "A"})
    fs::create_directory(game_ / folder);
  fs::create_directory(game_ / "A" / "B");
  const std::vector<ListedMod> mods = ListMods(folder_);
  std::vector<std::string> names;
  std::vector<bool> enterable;
  for (const ListedMod& mod : mods) {
    names.push_back(mod.name);
    enterable.push_back(mod.enterable);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "A\\B", "beta", "NOFOLDER", "QUOR'BAK", "zeta"}));
  // A name holding a separator would lead into another folder than its own: never entered.
  EXPECT_EQ(enterable, (std::vector<bool>{true, false, true, false, true, true}));
}

}  // namespace
}  // namespace quord
