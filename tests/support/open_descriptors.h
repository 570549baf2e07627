#pragma once

namespace lw::test {

// Open descriptors of this process; -1 without /proc.
int openDescriptors();

} // namespace lw::test
