// The progress host belongs to the thread that installed it; the window and
// its calculation worker hand it over while solver threads ask for it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ProgressBar.h"

namespace {

class CSilentHost : public CProgressHost {
 public:
  bool CreateBar(int, const std::string&, int) override { return true; }
  void SetPos(int, int) override {}
  void DestroyBar(int) override {}
};

}  // namespace

TEST(ProgressHost, ShownOnlyOnTheInstallingThread) {
  CSilentHost host;
  SetProgressHost(&host);
  EXPECT_EQ(GetProgressHost(), &host);
  CProgressHost* seenElsewhere = &host;
  std::thread([&] { seenElsewhere = GetProgressHost(); }).join();
  EXPECT_EQ(seenElsewhere, nullptr);
  SetProgressHost(nullptr);
  EXPECT_EQ(GetProgressHost(), nullptr);
}

// Run by the ThreadSanitizer build: installing the host on one thread while
// others ask must be no data race (a plain thread id was one).
TEST(ProgressHost, HandedOverWhileOtherThreadsAsk) {
  CSilentHost host;
  std::atomic<bool> stop{false};
  std::vector<std::thread> askers;
  for (int t = 0; t < 3; ++t)
    askers.emplace_back([&] {
      while (!stop) {
        CProgressBar bar;
        bar.Create(1);  // on these threads never created: the host is not theirs
        EXPECT_FALSE(bar.IsCreated());
      }
    });
  for (int i = 0; i < 200; ++i) {
    std::thread([&] { SetProgressHost(&host); }).join();
    SetProgressHost(nullptr);
  }
  stop = true;
  for (std::thread& t : askers) t.join();
  EXPECT_EQ(GetProgressHost(), nullptr);
}
