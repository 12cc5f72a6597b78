/*
 * Runs the registered test classes under a QGuiApplication, so without widgets.
 */
#include "TestRegistry.h"
#include <QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return tavtest::runAll(argc, argv);
}
