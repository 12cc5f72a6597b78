/*
 * Runs the registered test classes under a QApplication, which widgets need.
 */
#include "TestRegistry.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return tavtest::runAll(argc, argv);
}
