// The Earth's start angle by time zone: real TZ values, the calendar time fixed, the angle
// read from the local-minus-UTC hours, across the day's and the year's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "sumroom/room/room_viewpoints.h"

namespace {

std::time_t Utc(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return timegm(&t);
}

struct ZoneCase {
  const char* name;
  const char* tz;
  std::time_t when;
  float angle;
};

class EarthAngle : public ::testing::TestWithParam<ZoneCase> {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (tz) oldTz_ = tz;
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static float At(const char* tz, std::time_t t) {
    setenv("TZ", tz, 1);
    tzset();
    return EarthAngleAt(t);
  }
  bool hadTz_ = false;
  std::string oldTz_;
};

TEST_P(EarthAngle, FollowsTheZonesWholeHours) {
  const ZoneCase& c = GetParam();
  EXPECT_FLOAT_EQ(At(c.tz, c.when), c.angle);
}

const std::time_t kNoon = Utc(2026, 6, 15, 12, 0);

INSTANTIATE_TEST_SUITE_P(
    Zones, EarthAngle,
    ::testing::Values(ZoneCase{"Utc", "UTC", kNoon, 1.0471976f},
                      ZoneCase{"OneHourBehind", "XXX+1", kNoon, 1.0471976f},
                      ZoneCase{"OneHourBehindOverMidnight", "XXX+1", Utc(2026, 6, 15, 0, 30), 1.0471976f},
                      ZoneCase{"SixHoursBehind", "XXX+6", kNoon, 6.2831855f},
                      ZoneCase{"FiveHoursBehind", "XXX+5", kNoon, 0.0f},
                      ZoneCase{"FiveHoursAhead", "XXX-5", kNoon, 2.3561945f},
                      ZoneCase{"FiveHoursAheadOverMidnight", "XXX-5", Utc(2026, 6, 15, 22, 0), 2.3561945f},
                      ZoneCase{"TwelveHoursBehind", "XXX+12", kNoon, 18 * 0.2617994f},
                      ZoneCase{"KolkataAtHalfPastTwo", "Asia/Kolkata", Utc(2026, 6, 15, 9, 0), 2.3561945f}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(EarthAngle, TheLastHourOfTheYearIsLikeAnyOther) {
  // 23:00 local at five hours behind UTC is 04:00 UTC the next day, on 31 December the next year.
  const float newYearsEve = At("XXX+5", Utc(2027, 1, 1, 4, 0));
  const float dayBefore = At("XXX+5", Utc(2026, 12, 31, 4, 0));
  EXPECT_FLOAT_EQ(newYearsEve, dayBefore);
  EXPECT_FLOAT_EQ(newYearsEve, 0.0f);
  // And the other way: 01:00 local on 1 January at five hours ahead is 20:00 UTC on 31 December.
  EXPECT_FLOAT_EQ(At("XXX-5", Utc(2026, 12, 31, 20, 0)), 2.3561945f);
}

}  // namespace
