#pragma once
#include "model/planmodel.h"

#include <QString>

namespace channelplanlab {

// The two pending selections of the link keys; at most one is non-zero.
struct PendingLinks {
    quint8 LinkStartNode = 0;   // chosen by the first INSERT of a link being drawn
    quint8 DeleteStartNode = 0; // chosen by the first DELETE of a link being removed
};

// What a key asks of the window besides the model's change: a message to
// show (empty for none), then Label1's new text when label1Changes.
struct KeyResult {
    QString message;
    bool label1Changes = false;
    QString label1;
};

// INSERT, DELETE and BACKSPACE on node n (0: no node under the cursor).
KeyResult InsertKey(PlanModel &model, PendingLinks &pending, quint8 n);
KeyResult DeleteKey(PlanModel &model, PendingLinks &pending, quint8 n);
// Also sets SelectedNode to the node now under the cursor.
KeyResult BackspaceKey(PlanModel &model, PendingLinks &pending, quint8 n);
// HOME: both selections and the path under entry are dropped (the window
// clears Label1 and Label2).
void HomeKey(PlanModel &model, PendingLinks &pending);

} // namespace channelplanlab
