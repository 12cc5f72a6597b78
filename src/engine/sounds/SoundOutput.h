#pragma once
#include <QObject>
#include <QString>

// The audio device behind the sound cues. The windows install one on Qt
// Multimedia; tests install a fake. Playing is asynchronous: a cue that
// starts while another plays replaces it.
class SoundOutput : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts playing `file`; false when it cannot even start (no device).
    virtual bool play(const QString &file) = 0;

signals:
    // Opening or playing failed after play() returned.
    void failed(const QString &reason);
};
