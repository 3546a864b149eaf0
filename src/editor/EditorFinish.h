#pragma once

#include "level/Finish.h"

// The finish flag of an editor world; reached, it reports to the editor controller.
class EditorFinish : public Finish {};
