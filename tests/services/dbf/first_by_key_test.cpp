#include "first_by_key.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(FirstByKeyTest, TheFirstValueOfAKeyStaysAndAnEmptyKeyFindsNothing) {
  FirstByKey<std::string> ids;
  EXPECT_EQ(ids.Find("P1"), nullptr) << "empty";
  EXPECT_TRUE(ids.Add("P1", "primero"));
  EXPECT_FALSE(ids.Add("P1", "segundo"));
  EXPECT_FALSE(ids.Add("", "vacío"));
  EXPECT_EQ(*ids.Find("P1"), "primero");
  EXPECT_EQ(ids.Find("p1"), nullptr) << "letters with their case";
  EXPECT_EQ(ids.Find("P1 "), nullptr) << "the whole key";
  EXPECT_EQ(ids.Find(""), nullptr);
  // Many keys, long ones too, each with its own first value.
  const std::string longKey(100, 'k');
  for (int i = 0; i < 100000; ++i) ids.Add(longKey + std::to_string(i), std::to_string(i));
  for (int i = 0; i < 100000; i += 997) {
    ASSERT_NE(ids.Find(longKey + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(*ids.Find(longKey + std::to_string(i)), std::to_string(i));
  }
  EXPECT_EQ(*ids.Find("P1"), "primero");
  EXPECT_EQ(ids.Find(longKey), nullptr);
}

}  // namespace
}  // namespace tv
