#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse/TreeArena.h"

namespace vc {
namespace {

struct Item {
  int Value;
};

// The list's contents in order, as values.
std::vector<int> Values(const TArenaList<Item>& list) {
  std::vector<int> v;
  for (Item* i : list) v.push_back(i->Value);
  return v;
}

TEST(ArenaList, GoesFromEmptyToOneHeldInPlaceToABlockAndBack) {
  TTreeArena arena;
  Item a{1}, b{2}, c{3}, d{4};
  TArenaList<Item> list;
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.IndexOf(&a), -1);

  list.Add(arena, &b);
  EXPECT_EQ(Values(list), (std::vector<int>{2}));
  EXPECT_EQ(list.IndexOf(&b), 0);
  EXPECT_EQ(list.IndexOf(&a), -1);

  list.Insert(arena, 0, &a);  // the single item moves into a block, behind the new one
  list.Add(arena, &d);
  list.Insert(arena, 2, &c);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.IndexOf(&c), 2);

  list.RemoveAt(0);
  list.RemoveAt(2);
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
  EXPECT_EQ(list.IndexOf(&d), -1);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  list.Add(arena, &a);
  EXPECT_EQ(Values(list), (std::vector<int>{1}));

  TArenaList<Item> single;
  single.Add(arena, &a);
  single.RemoveAt(0);
  EXPECT_TRUE(single.Empty());
}

TEST(ArenaList, AssignMakesTheListAtItsLengthAndEditsStillWork) {
  TTreeArena arena;
  std::vector<Item> items{{0}, {1}, {2}, {3}, {4}};
  std::vector<Item*> ptrs;
  for (auto& i : items) ptrs.push_back(&i);
  for (size_t n : {0u, 1u, 5u}) {
    TArenaList<Item> list;
    list.Assign(arena, ptrs.data(), n);
    ASSERT_EQ(list.Count(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(list[i], ptrs[i]);
    Item extra{9};
    list.Insert(arena, n / 2, &extra);
    EXPECT_EQ(list.Count(), n + 1);
    EXPECT_EQ(list[n / 2], &extra);
    EXPECT_EQ(list.IndexOf(&extra), static_cast<long>(n / 2));
  }
}

TEST(ArenaList, EditsAtTheWalkPositionInALongListKeepOrder) {
  TTreeArena arena;
  std::vector<Item> items(1000);
  TArenaList<Item> list;
  for (int i = 0; i < 1000; ++i) {
    items[static_cast<size_t>(i)].Value = i * 2;
    list.Add(arena, &items[static_cast<size_t>(i)]);
  }
  // Insert an odd value after every even one, walking forwards as the formatter does.
  std::vector<Item> odd(1000);
  for (int i = 0; i < 1000; ++i) {
    odd[static_cast<size_t>(i)].Value = i * 2 + 1;
    long at = list.IndexOf(&items[static_cast<size_t>(i)]);
    ASSERT_GE(at, 0);
    list.Insert(arena, static_cast<size_t>(at) + 1, &odd[static_cast<size_t>(i)]);
  }
  std::vector<int> v = Values(list);
  ASSERT_EQ(v.size(), 2000u);
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(v[static_cast<size_t>(i)], i);
}

TEST(ArenaBlockPool, AFinishedParseLeavesItsLargeBlocksForTheNext) {
  if (!TArenaBlockPool::Enabled()) GTEST_SKIP() << "blocks are not kept in sanitizer builds";
  TArenaBlockPool& pool = TArenaBlockPool::Instance();
  pool.Release();
  {
    TTreeArena arena;
    for (int i = 0; i < 20000; ++i) arena.Allocate(1024, 8);  // about 20 MB
  }
  size_t kept = pool.Held();
  EXPECT_GT(kept, 8u * 1024 * 1024);
  {
    TTreeArena arena;
    for (int i = 0; i < 20000; ++i) arena.Allocate(1024, 8);
    EXPECT_LT(pool.Held(), kept);  // the second parse took them
  }
  EXPECT_LE(pool.Held(), pool.Limit);
  pool.Release();
  EXPECT_EQ(pool.Held(), 0u);
}

TEST(ArenaBlockPool, KeepsNoMoreThanItsLimit) {
  if (!TArenaBlockPool::Enabled()) GTEST_SKIP() << "blocks are not kept in sanitizer builds";
  TArenaBlockPool& pool = TArenaBlockPool::Instance();
  pool.Release();
  size_t limit = pool.Limit;
  pool.Limit = 4 * 1024 * 1024;
  {
    TTreeArena arena;
    for (int i = 0; i < 40000; ++i) arena.Allocate(1024, 8);
  }
  EXPECT_LE(pool.Held(), pool.Limit);
  pool.Limit = limit;
  pool.Release();
}

}  // namespace
}  // namespace vc
