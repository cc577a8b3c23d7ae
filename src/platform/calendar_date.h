#pragma once

namespace vt {

// A day of the user's own calendar.
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// Today, in the local time zone.
CalendarDate Today();

}  // namespace vt
