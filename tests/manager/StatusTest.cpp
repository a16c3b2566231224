/*
 * Drives the filter status through time by moving a frozen clock and asking the manager what state
 * is left. A status has minutes attached, and three things act on it: direct requests, requests to
 * follow the schedule, and changes of the schedule itself. The fixture begins with StatusHeld and
 * 0 minutes stored.
 */
#include <cmath>

#include "support/Clock.h"
#include "support/ManagerTest.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

/// It is Monday at ten, and the schedule is the whole week.
class StatusTest : public ManagerTest {
protected:
    std::pair<StatusFilter, double> Status() {
        // The odd start values reveal an output that was never written.
        std::pair<StatusFilter, double> state{StatusFilter{77}, 77};
        EXPECT_EQ(manager.Manager_GetStatusFilter(&state.first, &state.second), S_OK);
        return state;
    }

    void SetSchedule(const std::vector<WORKTIME>& times) {
        IFilterTimes& schedule = manager;
        EXPECT_EQ(schedule.FilterTimes_SetWorkTimes(times.size(), times.data()), S_OK);
    }

    FrozenClock clock{"2026-01-05 10:00:00", kZoneWithSummerTime};
};

TEST_F(StatusTest, APauseRunsItsWholeTimeHoweverOftenTheScheduleIsAskedFor) {
    ASSERT_EQ(manager.ChangeStatusFilter(StatusWaiting, 60), S_OK);
    EXPECT_EQ(Query("SELECT Field13,Field14,Num(Field15) FROM USysTable1"),
              "AwAAAA==|AAAAAAAATkA=|1767603600");

    // Only whole elapsed minutes are subtracted: after 59 seconds all 60 remain, after 31 minutes
    // 29.
    const std::pair<const char*, double> steps[] = {
        {"2026-01-05 10:00:59", 60}, {"2026-01-05 10:31:00", 29}, {"2026-01-05 10:59:00", 1}};
    for (const auto& [now, left] : steps) {
        clock.Set(now);
        // While the pause runs, a request to follow the schedule is accepted but changes nothing.
        ASSERT_EQ(manager.ChangeStatusFilter(StatusActive, MinutesBySchedule), S_OK);
        EXPECT_THAT(Status(), Pair(StatusWaiting, left)) << now;
    }
    clock.Set("2026-01-05 11:30:00");
    // A pause that has run out still reads as waiting until the schedule is asked for again.
    EXPECT_THAT(Status(), Pair(StatusWaiting, 0));
    ASSERT_EQ(manager.ChangeStatusFilter(StatusActive, MinutesBySchedule), S_OK);
    EXPECT_THAT(Status(), Pair(StatusActive, 0));
}

TEST_F(StatusTest, ARunningPauseThatANewScheduleProlongsIsCountedFromNow) {
    ASSERT_EQ(manager.ChangeStatusFilter(StatusWaiting, 60), S_OK);
    clock.Set("2026-01-05 10:20:00");
    SetSchedule({{1, 12 * 3600, 18 * 3600}});
    // From 10:20 to the new start at 12:00 are 100 minutes, which replace the 40 left of the old
    // pause.
    EXPECT_THAT(Status(), Pair(StatusWaiting, 100));
}

TEST_F(StatusTest, ANewScheduleDecidesUnlessTheStatusIsHeldOrPausedWithoutEnd) {
    using State = std::pair<StatusFilter, double>;
    // Held and endless waiting survive a new schedule. An unset status takes the scheduled one,
    // and from 10:00 to 18:00 are 480 minutes.
    const std::pair<State, State> cases[] = {
        {{StatusHeld, 5}, {StatusHeld, 5}},
        {{StatusWaiting, MinutesUnlimited}, {StatusWaiting, MinutesUnlimited}},
        {{StatusUnset, 0}, {StatusActive, 480}},
    };
    for (const auto& [request, expected] : cases) {
        ASSERT_EQ(manager.ChangeStatusFilter(request.first, request.second), S_OK);
        SetSchedule({{1, 9 * 3600, 18 * 3600}});
        EXPECT_EQ(Status(), expected);
    }
}

TEST_F(StatusTest, NothingIsWrittenForTheStoredStateOrForMinutesThatAreNotFinite) {
    FailOn("UPDATE ON USysTable1");
    // This state is already stored, so no update is attempted and the blocked table does not
    // matter.
    EXPECT_EQ(manager.ChangeStatusFilter(StatusHeld, 0), S_OK);
    for (const double minutes : {NAN, INFINITY, -INFINITY}) {
        EXPECT_EQ(manager.ChangeStatusFilter(StatusWaiting, minutes), E_FAIL);
    }
}

TEST_F(StatusTest, AChangeThatIsStoredSucceedsEvenIfTheStatusCannotFollow) {
    // An unset status makes the new schedule want to write a status, which the next line causes to
    // fail.
    ASSERT_EQ(manager.ChangeStatusFilter(StatusUnset, 0), S_OK);
    FailOn("UPDATE ON USysTable1");
    SetSchedule({{1, 0, 1}});
    // The policy overwritten here is the default one, whose import also touches the status.
    EXPECT_EQ(Import(Policy(GUID_POLICY_BLOCK, "name_ru='New'")), S_OK);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM USysTable25"), "1");
    EXPECT_EQ(Read(GUID_POLICY_BLOCK).name, "New");
}

TEST_F(StatusTest, OddSettingsReadAsNothing) {
    // Minutes stored with another type read as 0. With the right type, a time stamp out of range
    // also turns them into 0.
    Exec("UPDATE USysTable1 SET Field14=Int(5)");
    EXPECT_THAT(Status(), Pair(StatusHeld, 0));
    Exec("UPDATE USysTable1 SET Field14=Double(5), Field15=Long(1<<63)");
    EXPECT_THAT(Status(), Pair(StatusHeld, 0));
    Exec("DELETE FROM USysTable1");
    EXPECT_THAT(Status(), Pair(StatusUnset, 0));
}

TEST_F(StatusTest, AScheduleThatCannotBeReadFailsTheChange) {
    struct : CManager {
        long FilterTimes_GetWorkTimes(int*, WORKTIME*) override { return ResultRowNotFound; }
    } unreadable;
    // The second manager fails before storing anything, so the fixture's manager still sees the
    // starting state.
    EXPECT_EQ(unreadable.ChangeStatusFilter(StatusWaiting, 5), E_FAIL);
    EXPECT_THAT(Status(), Pair(StatusHeld, 0));
}

TEST_F(StatusTest, BothKindsOfScheduleAreReplacedAndReadBackAsGiven) {
    // The day 9, the end of -1 and the overlapping ranges are stored untouched; this path neither
    // checks nor sorts.
    const std::vector<WORKTIME> given = {{9, 5000000000, -1}, {0, 1, 2}, {0, 1, 3}};
    const auto firstTwo = ElementsAre(FieldsAre(9, 5000000000, -1), FieldsAre(0, 1, 2));
    std::vector<WORKTIME> read(2);
    int count = 0;

    IWorkTimes& workTimes = manager;
    EXPECT_EQ(workTimes.WorkTimes_SetWorkTimes(2, 3, given.data()), S_OK);
    // A negative count with no array is accepted and leaves an empty schedule.
    EXPECT_EQ(workTimes.WorkTimes_SetWorkTimes(1, -1, nullptr), S_OK);
    EXPECT_EQ(workTimes.WorkTimes_CountTimeParts(2, &count), S_OK);
    EXPECT_EQ(count, 3);
    // The count goes in as the room in the buffer: three rows are stored but only two may be
    // copied.
    EXPECT_EQ(workTimes.WorkTimes_GetWorkTimes(2, &(count = 2), read.data()), S_OK);
    EXPECT_THAT(read, firstTwo);
    EXPECT_EQ(workTimes.WorkTimes_GetWorkTimes(1, &count, read.data()), S_OK);
    EXPECT_EQ(count, 0);

    SetSchedule(given);
    // Clearing the buffer keeps the rows read above from satisfying the second check.
    read.assign(2, {});
    EXPECT_EQ(manager.FilterTimes_CountTimeParts(&count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(manager.FilterTimes_GetWorkTimes(&(count = 2), read.data()), S_OK);
    EXPECT_THAT(read, firstTwo);
}

}  // namespace
