// vorella serve: the suite's pages, feeds and API over HTTP (web/). Not in
// all_commands(): the server runs those in memory, and is no answer of its
// own that it could serve.
#pragma once

#include "command.h"

namespace vorella {

extern const Command kServeCommand;

}  // namespace vorella
