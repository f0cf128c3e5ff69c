// The list of recent files and the dialogs' last folder, in their own small file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/RecentFiles.h"

namespace fs = std::filesystem;

TEST(RecentFiles, KeepsTheNewestEightOnce) {
  RecentFiles list;
  for (int i = 1; i <= 10; ++i) list.Add("/d/f" + std::to_string(i) + ".gra");
  list.Add("/d/f5.gra");               // used again: to the front, not twice
  list.Add("/d/bad\nname.gra");        // a line end cannot be kept in the file
  list.Add("");
  EXPECT_EQ(list.Files, (std::vector<std::string>{"/d/f5.gra", "/d/f10.gra", "/d/f9.gra", "/d/f8.gra", "/d/f7.gra",
                                                  "/d/f6.gra", "/d/f4.gra", "/d/f3.gra"}));
  list.Remove("/d/f9.gra");
  EXPECT_EQ(list.Files.size(), 7u);
}

TEST(RecentFiles, FileRoundTripAndTolerance) {
  const fs::path dir = fs::temp_directory_path() / ("zrecent-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_EQ(RecentFilesPathFor((dir / "Zorb32.cfg").string()), (dir / "Zorb32.recent").string());
  const std::string path = (dir / "Zorb32.recent").string();

  // No file, or one that cannot be read: an empty list.
  EXPECT_TRUE(LoadRecentFiles(path).Files.empty());

  RecentFiles list;
  list.LastFolder = "/home/ann/Größe täglich";
  list.Add("/home/ann/a b.prn");
  list.Add("/home/ann/Größe täglich/x.gra");
  std::string error;
  ASSERT_TRUE(SaveRecentFiles(path, list, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes,
            "folder=/home/ann/Größe täglich\nfile=/home/ann/Größe täglich/x.gra\nfile=/home/ann/a b.prn\n");
  const RecentFiles back = LoadRecentFiles(path);
  EXPECT_EQ(back.Files, list.Files);
  EXPECT_EQ(back.LastFolder, list.LastFolder);

  // Lines of kinds it does not know (a later program's), CR LF ends, repeats and more than
  // eight files are taken in stride.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << "# comment\r\nzoom=3\r\nfile=/a\r\nfile=/a\r\nfolder=/f\r\nfile=\r\n"
      << "file=/b\nfile=/c\nfile=/d\nfile=/e\nfile=/f\nfile=/g\nfile=/h\nfile=/i\n";
  const RecentFiles tolerant = LoadRecentFiles(path);
  EXPECT_EQ(tolerant.Files, (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h"}));
  EXPECT_EQ(tolerant.LastFolder, "/f");
  fs::remove_all(dir);
}
