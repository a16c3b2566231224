/*
 * Counts nested starts so that one SQLite transaction spans them.
 */
#include "db/Session.h"

namespace ZEB::OLEDB {

void COLEDBSession::StartTransaction() {
    if (depth_ > 0) {
        ++depth_;
        return;
    }
    transaction_ = std::make_shared<SQLite::Transaction>(*connection_);
    depth_ = 1;
}

void COLEDBSession::Commit() {
    // After Abort the depth drops below zero here, and the empty transaction_ ends the call.
    if (--depth_ > 0 || !transaction_) return;
    transaction_->commit();
    depth_ = 0;
}

void COLEDBSession::Abort() {
    depth_ = 0;
    transaction_.reset();
}

}  // namespace ZEB::OLEDB
