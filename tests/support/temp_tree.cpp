#include "support/temp_tree.h"
