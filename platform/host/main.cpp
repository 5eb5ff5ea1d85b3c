// kor-host: the host tool's program.
#include <iostream>

#include "host_tool.h"

int main(int argc, char** argv) {
  return korhost::runHostTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
