/*
 * Represents a date and time as one tick count from 0001-01-01 plus a kind, and works out every
 * calendar field from that count when asked. Dates pass through a day number counted from 1970,
 * which DaysFromCivil and CivilFromDays convert both ways. Zone conversions ask the C library for
 * the offset at an instant; a local wall time has to search for its offset first. Constructors and
 * arithmetic throw on a result out of range, while zone conversions clamp to the nearest end. The
 * current time comes from a replaceable clock shared by the whole process.
 */
#include "engine/platform/DateTime.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Bits 62 and 63 of the binary form.
constexpr std::uint64_t kKindUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kKindLocalBit = std::uint64_t{1} << 63;
// The low 62 bits, which hold the ticks.
constexpr std::uint64_t kTicksMask = kKindUtcBit - 1;
// Added to a negative tick count so that it fits the 62 bits without a sign; FromBinary subtracts
// it again.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;
// One millisecond below the span from 0001-01-01 to 10000-01-01.
constexpr double kMaxAddMilliseconds = 315'537'897'600'000.0;

// Division that rounds down, where C++ rounds towards zero. One tick before 1970 must fall in
// second -1, not in second 0. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so that a leap day is the last day of its year and does not shift
    // the months after it.
    y -= m <= 2 ? 1 : 0;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 first makes the
    // division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction yields the days before each month counted from March: 0 for March, 31 for
    // April, 337 for February. February 29 is therefore day 365.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. That date gives era 4, year
    // 369 and day 306, so doe is 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil (civil_from_days).
CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so that the last day of a leap year stays in
    // its year. The era's last day, 146096, gives 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 306 gives 1532 / 153 = 10, which is January.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so the calendar year is one
    // higher.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Year and month are tested before DaysInMonth is reached, so a bad date gets this message.
// 0001-01-01 is day -719162 from 1970 and thus tick 0.
std::int64_t TicksOfDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw std::out_of_range("DateTime: year, month or day out of range");
    }
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    return days * kTicksPerDay;
}

// Hour 24 and second 60 are refused, so the result stays below one day and can be added to a date
// without reaching the next.
std::int64_t TicksOfTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime: hour, minute, second or millisecond out of range");
    }
    return ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond +
           static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
        throw std::out_of_range("DateTime: ticks out of range");
    }
}

// Used where a zone shift or the clock could step just past either end; the value then sticks to
// that end where CheckTicks would throw.
std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < DateTime::MinTicks)
        return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks)
        return DateTime::MaxTicks;
    return ticks;
}

// Seconds to add to UTC to get local time, positive east of Greenwich.
struct ZoneOffset {
    std::int64_t seconds = 0;
    bool daylight = false;
};

// The local zone's rules at a UTC instant given in Unix seconds.
ZoneOffset OffsetAtUnixSeconds(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // An instant the C library cannot convert is treated as having no offset from UTC.
    if (localtime_r(&t, &local) == nullptr)
        return {};
    return ZoneOffset{static_cast<std::int64_t>(local.tm_gmtoff), local.tm_isdst > 0};
}

// Also called with local ticks; the result is then the wall time counted as if it were UTC.
std::int64_t UnixSecondsOfTicks(std::int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, kTicksPerSecond);
}

// Offset in ticks at a UTC instant.
std::int64_t OffsetTicksFromUtc(std::int64_t utcTicks) {
    return OffsetAtUnixSeconds(UnixSecondsOfTicks(utcTicks)).seconds * kTicksPerSecond;
}

// Offset in ticks of a local wall time. The candidates are the offsets a day before and a day
// after; a candidate is right when the instant it gives maps back to the same offset. A wall time
// that fits both (the repeated hour) or neither (the skipped hour) takes the standard-time offset.
std::int64_t OffsetTicksFromLocal(std::int64_t localTicks) {
    const std::int64_t wallSeconds = UnixSecondsOfTicks(localTicks);
    const ZoneOffset before = OffsetAtUnixSeconds(wallSeconds - 86'400);
    const ZoneOffset after = OffsetAtUnixSeconds(wallSeconds + 86'400);
    if (before.seconds == after.seconds) {
        // Equal offsets a day either side do not rule out a change in between, so the offset is
        // read again at the instant itself.
        const ZoneOffset exact = OffsetAtUnixSeconds(wallSeconds - before.seconds);
        return exact.seconds * kTicksPerSecond;  // same rules around it (or a short-lived change)
    }
    // Take a zone at +1 hour, +2 in summer. When 02:30 occurs twice in autumn both candidates fit,
    // and the code below takes +1. When 02:30 is skipped in spring, +2 is in force at 01:30 UTC
    // and +1 at 00:30 UTC, so neither fits, and +1 is kept as the earlier offset.
    const bool beforeFits = OffsetAtUnixSeconds(wallSeconds - before.seconds).seconds == before.seconds;
    const bool afterFits = OffsetAtUnixSeconds(wallSeconds - after.seconds).seconds == after.seconds;
    ZoneOffset chosen = before;
    if (beforeFits != afterFits) {
        chosen = beforeFits ? before : after;
    } else if (before.daylight && !after.daylight) {
        chosen = after;
    }
    return chosen.seconds * kTicksPerSecond;
}

// Null stands for the system clock. The pointer is not owned: a clock set here must stay alive
// until it is replaced and no reader still uses it.
std::atomic<WallClock*> g_clock{nullptr};

const SystemWallClock& SystemClock() {
    static const SystemWallClock clock;
    return clock;
}

// Accepts digits only, with no sign or space. The value can be left partly read on failure, so
// callers use it only after true. The caller keeps the count small enough for an int; Parse asks
// for 7 at most.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    if (pos + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : m_ticks(TicksOfDate(year, month, day)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_ticks(TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second, millisecond)), m_kind(kind) {}

// 1900 is not a leap year, 2000 is.
bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range("DateTime: year or month out of range");
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilFromDays(m_ticks / kTicksPerDay - kUnixEpochDays).year;
}
int DateTime::Month() const {
    return CivilFromDays(m_ticks / kTicksPerDay - kUnixEpochDays).month;
}
int DateTime::Day() const {
    return CivilFromDays(m_ticks / kTicksPerDay - kUnixEpochDays).day;
}
// The total number of hours modulo 24 drops the whole days; the smaller units below work the same
// way.
int DateTime::Hour() const {
    return static_cast<int>((m_ticks / TimeSpan::TicksPerHour) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((m_ticks / TimeSpan::TicksPerMinute) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((m_ticks / kTicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((m_ticks / TimeSpan::TicksPerMillisecond) % 1000);
}

// 0001-01-01 was a Monday.
enum DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 gives 1 and day 6 gives 0, so the enum has to count from Sunday as 0.
    return static_cast<enum DayOfWeek>((m_ticks / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = m_ticks / kTicksPerDay;
    const int year = Year();
    return static_cast<int>(days - (TicksOfDate(year, 1, 1) / kTicksPerDay)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(m_ticks - m_ticks % kTicksPerDay, m_kind);
}

// The overflow test comes first because signed overflow is undefined; the constructor then checks
// the calendar range.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(m_ticks, ticks, &result))
        throw std::out_of_range("DateTime: result out of range");
    return DateTime(result, m_kind);
}

// Rounds to whole milliseconds, halves away from zero: 0.4 adds nothing, 0.5 adds 1 and -0.5 takes
// 1 away. The seconds, minutes, hours and days versions share this rounding, and AddTicks is the
// way to add less.
DateTime DateTime::AddMilliseconds(double value) const {
    if (std::isnan(value))
        throw std::out_of_range("DateTime: value is not a number");
    const double milliseconds = value + (value >= 0 ? 0.5 : -0.5);
    // Tested before the cast, since converting a double too large for the integer type is
    // undefined. Written as a negation, it rejects whatever fails to compare as inside the range.
    if (!(milliseconds > -kMaxAddMilliseconds && milliseconds < kMaxAddMilliseconds)) {
        throw std::out_of_range("DateTime: value out of range");
    }
    return AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double value) const {
    return AddMilliseconds(value * 1'000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddMilliseconds(value * 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddMilliseconds(value * 3'600'000.0);
}
// Adds exactly 24 hours of ticks per day and does not consult the zone, so a local time keeps its
// wall time across a clock change.
DateTime DateTime::AddDays(double value) const {
    return AddMilliseconds(value * 86'400'000.0);
}

// An unspecified kind is read as local here, but as UTC in ToLocalTime, so converting such a value
// there and back need not restore its kind or meaning.
DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(m_ticks - OffsetTicksFromLocal(m_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local)
        return *this;
    return DateTime(ClampTicks(m_ticks + OffsetTicksFromUtc(m_ticks)), DateTimeKind::Local);
}

TimeSpan DateTime::LocalUtcOffset(DateTime value) {
    if (value.m_kind == DateTimeKind::Utc)
        return TimeSpan(OffsetTicksFromUtc(value.m_ticks));
    return TimeSpan(OffsetTicksFromLocal(value.m_ticks));
}

// A local time is stored as its UTC instant, so it reads back as the same moment even in another
// zone, with that zone's wall time. The other kinds store their ticks unchanged.
std::int64_t DateTime::ToBinary() const {
    switch (m_kind) {
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(m_ticks) | kKindUtcBit);
        case DateTimeKind::Local: {
            std::int64_t stored = m_ticks - OffsetTicksFromLocal(m_ticks);
            // Happens east of UTC at the very start of the calendar: 0001-01-01 00:00 at +1 hour
            // is one hour below zero.
            if (stored < 0)
                stored += kTicksCeiling;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kKindLocalBit);
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return m_ticks;
}

// Bad data throws invalid_argument, unlike the out_of_range of the constructors. Bit 62 is only
// read as the UTC mark when bit 63 is clear.
DateTime DateTime::FromBinary(std::int64_t data) {
    const std::uint64_t bits = static_cast<std::uint64_t>(data);
    if ((bits & kKindLocalBit) == 0) {
        const std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
        if (ticks > MaxTicks)
            throw std::invalid_argument("DateTime: binary data gives ticks out of range");
        const auto kind = (bits & kKindUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
        return DateTime(ticks, kind);
    }
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // Values just below 2^62 stand for small negative UTC tick counts (local dates near the start).
    if (ticks > kTicksCeiling - kTicksPerDay)
        ticks -= kTicksCeiling;
    // The clamp serves the offset lookup alone; the ticks keep their negative value so that adding
    // the offset can bring them back above zero.
    const std::int64_t offset = OffsetTicksFromUtc(ClampTicks(ticks));
    ticks += offset;
    // Still below zero when read in a zone further west than the one that wrote it; adding a day
    // keeps the time of day and stays within the calendar.
    if (ticks < 0)
        ticks += kTicksPerDay;
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw std::invalid_argument("DateTime: binary data gives a local date out of range");
    }
    return DateTime(ticks, DateTimeKind::Local);
}

// Parts of a second are rounded down, also before 1970.
std::int64_t DateTime::ToUnixSeconds() const {
    return UnixSecondsOfTicks(ToUniversalTime().m_ticks);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / kTicksPerSecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / kTicksPerSecond;
    // Checked before the multiplication below, which could otherwise overflow.
    if (seconds < kMin || seconds > kMax)
        throw std::out_of_range("DateTime: Unix seconds out of range");
    return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return DateTime(ClampTicks(Clock().UtcNowTicks()), DateTimeKind::Utc);
}

// Midnight of the local day, with the local kind.
DateTime DateTime::Today() {
    return Now().Date();
}

void DateTime::SetClock(WallClock* clock) {
    g_clock.store(clock);
}

// The pointer is loaded once, so a SetClock on another thread cannot turn it null between the test
// and the use.
const WallClock& DateTime::Clock() {
    const WallClock* clock = g_clock.load();
    return clock != nullptr ? *clock : SystemClock();
}

// Leaves out the kind and any part of a second, so Parse on this text restores whole seconds only
// and needs the kind from its caller.
std::string DateTime::ToString() const {
    const CivilDate date = CivilFromDays(m_ticks / kTicksPerDay - kUnixEpochDays);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, Hour(),
                  Minute(), Second());
    return text;
}

// Answers nullopt for malformed text and for impossible dates. The length test comes first, which
// makes the fixed positions after it valid to read.
std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 19 || !ReadDigits(text, 0, 4, year) || text[4] != '-' ||
        !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != ' ' ||
        !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) ||
        text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (text.size() > 19) {
        const std::size_t digits = text.size() - 20;
        // A point with no digits after it is refused, as are more than seven, since the seventh
        // digit is already one tick.
        if (text[19] != '.' || digits < 1 || digits > 7)
            return std::nullopt;
        int value = 0;
        if (!ReadDigits(text, 20, digits, value))
            return std::nullopt;
        fraction = value;
        // Pads to seven places: ".5" becomes 5'000'000 ticks, half a second.
        for (std::size_t i = digits; i < 7; ++i)
            fraction *= 10;
    }
    // Filters everything the constructor and DaysInMonth would throw on. Year and month come
    // before DaysInMonth for that reason, and four digits cannot exceed 9999.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second, kind).AddTicks(fraction);
}

}  // namespace engine
