#include "db/schema/RuleTable.h"

#include "db/schema/Categories.h"
#include "db/schema/FileTypes.h"
#include "db/schema/Limits.h"
#include "db/schema/Ports.h"
#include "db/schema/Restrictions.h"
#include "db/schema/Schedules.h"
#include "db/schema/UrlLists.h"

void CopyPolicyRules(long basePolicyId, long newPolicyId, COLEDBSession& session) {
    for (const RuleTable& table : {
             CWorkTimesAccessor::kTable,
             CListUrlAccessor::kTable,
             CPolicyCategoryAccessor::kTable,
             CPolicyPortsAccessor::kTable,
             CPolicyExtensionAccessor::kTable,
             CTimeLimitAccessor::kTable,
             CTrafficLimitAccessor::kTable,
             CProcessesAccessor::kTable,
             CDevicesAccessor::kTable,
             CSystemPolicyAccessor::kTable,
         }) {
        table.Copy(basePolicyId, newPolicyId).Prepare(session.Connection())->exec();
    }
}
