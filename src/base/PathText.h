// The parts of a file path, taken from its text alone.  Only "/" separates folders: "\\" and
// ":" are ordinary characters of a Linux name.  The extension starts at the last point of the
// name part, so a point in a folder's name is not one: "v1.2/plot" has none.
#pragma once
#include <string>
#include <string_view>

// "data/run.gra" -> "run.gra"; a path without "/" is its own name.
std::string FileNamePart(std::string_view path);
// "data/run.gra" -> "data/" (with its "/"); "" when the path has no folder part.
std::string FolderPart(std::string_view path);
// "data/run.gra" -> "data/run"; a name without a point is returned whole.
std::string WithoutExtension(std::string_view path);
// "data/Run.GRA" -> ".gra", in lower case; "" when the name has no point.
std::string LowerExtension(std::string_view path);

// The path as an absolute one: a relative path is taken from the working directory; "."
// parts and doubled slashes are dropped ("files/./a.gra" -> "/cwd/files/a.gra").  ".." parts
// stay, as a symbolic link before them would change where they lead.  Every file name the
// program keeps (the graph file's name, a series' file name) is stored this way, so a later
// save goes to the same file whatever the working directory is then.
std::string AbsolutePath(const std::string& path);
