// The tests' main: the model's layers are installed first, as the program
// does at start-up, so every suite sees the classes and services of all of
// them.
#include <gtest/gtest.h>

#include "app/startup/modelinstall.h"

int main(int argc, char** argv) {
  InstallModelLayers();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
