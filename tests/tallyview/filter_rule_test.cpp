// The filter rule over stored fields at the ends of their range: a record's topic or
// answer option may hold anything, and the comparison must not overflow.
#include <gtest/gtest.h>

#include <climits>

#include "tallyview/record_text.h"

namespace {

struct FilterCase {
  const char* name;
  int32_t     field;   // the record's topic and answer option
  int32_t     filter;  // the topic and answer filters
  bool        passes;
};

class FilterRule : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterRule, TopicAndAnswerCompareWithoutOverflow) {
  const FilterCase& c = GetParam();
  ResultRecord r;
  r.userSlot = 4;
  r.topic = c.field;
  r.answerOption = c.field;
  EXPECT_EQ(tallyview::PassesFilter(r, 0, 0, c.filter), c.passes) << "topic";
  EXPECT_EQ(tallyview::PassesFilter(r, 0, c.filter, 0), c.passes) << "answer";
  EXPECT_EQ(tallyview::PassesFilter(r, 4, c.filter, c.filter), c.passes) << "both, with the user";
  EXPECT_FALSE(tallyview::PassesFilter(r, 5, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    StoredExtremes, FilterRule,
    ::testing::Values(FilterCase{"IntMinAll", INT_MIN, 0, true}, FilterCase{"IntMinFirst", INT_MIN, 1, false},
                      FilterCase{"IntMinTop", INT_MIN, 9, false}, FilterCase{"MinusOneAll", -1, 0, true},
                      FilterCase{"MinusOneFirst", -1, 1, false}, FilterCase{"ZeroFirst", 0, 1, true},
                      FilterCase{"ZeroSecond", 0, 2, false}, FilterCase{"OneSecond", 1, 2, true},
                      FilterCase{"IntMaxAll", INT_MAX, 0, true}, FilterCase{"IntMaxFirst", INT_MAX, 1, false},
                      FilterCase{"IntMaxTop", INT_MAX, 9, false}, FilterCase{"IntMaxFilterIntMax", INT_MAX, INT_MAX, false},
                      FilterCase{"IntMinFilterIntMin", INT_MIN, INT_MIN, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
