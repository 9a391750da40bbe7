#pragma once
// The lobby's visual state graph as authored: content/lobby_states.json lists the panels, the
// states with the panels each shows and hides and the events it fires, and the triggers between
// them. The reader is strict: every bad entry is reported by its place and left out, and a file
// that leaves no usable graph gives way to the built-in one.
#include <string>
#include <vector>

#include "gui/VisualStateMachine.h"

namespace lobby {

/// Reads `text`. `knownEvents` are the handler names the game binds; an event outside them is a
/// fault. Each fault is one message in `problems`, naming the entry ("states[1].show[0]: ...").
/// Returns the graph of the good entries; empty states when nothing usable was read.
VisualStateGraph ParseLobbyStates(const std::string& text,
                                  const std::vector<std::string>& knownEvents,
                                  std::vector<std::string>& problems);

/// The built-in graph, the same as the shipped content file.
VisualStateGraph BuiltInLobbyStates();

/// ParseLobbyStates of `file` under the resource root, each problem logged as a warning. A missing
/// file, or one without a usable state, gives the built-in graph with a warning.
VisualStateGraph LoadLobbyStates(const std::string& file,
                                 const std::vector<std::string>& knownEvents);

}  // namespace lobby
