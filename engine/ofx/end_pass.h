#pragma once
// The pass after the scan: per account, in creation order, running balances,
// security names, cleaned payee and memo, and the hand-out.
#include "model/callbacks.h"
#include "ofx/state.h"

namespace ofx {

void RunEndPass(TReadState &s, const TLoadCallback &LoadCallback, const TImportItemCallback &ViewCallback);

} // namespace ofx
