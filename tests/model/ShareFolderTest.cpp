#include <gtest/gtest.h>

#include <filesystem>

#include "ShareFolder.h"
#include "TestModels.h"

// An installed program finds its files in PREFIX/share/velk beside its bin/
// folder; one without them (the build tree) in the checkout.
TEST(ShareFolder, InstalledBesideBinElseTheCheckout) {
  CTempFolder prefix;
  std::filesystem::create_directories(prefix.Path("bin"));
  const std::string checkout = std::string(VELK_SOURCE_DIR) + "/res/";
  EXPECT_EQ(ShareFolderFor(prefix.Path("bin")), checkout);
  std::filesystem::create_directories(prefix.Path("share/velk/manual"));
  EXPECT_EQ(ShareFolderFor(prefix.Path("bin")), checkout) << "an empty manual folder is no installation";
  WriteFileBytes(prefix.Path("share/velk/manual/index.html"), "<html></html>");
  EXPECT_EQ(ShareFolderFor(prefix.Path("bin")), prefix.Path("share/velk/"));
  EXPECT_TRUE(std::filesystem::exists(ShareFolder() + "manual/index.html")) << ShareFolder();
}
