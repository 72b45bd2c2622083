#include "widgets/tools/bipe.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

QAudioFormat FormatoBipe(int amostrasPorSegundo)
{
    QAudioFormat f;
    f.setSampleRate(amostrasPorSegundo);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

QByteArray GerarTomBipe(int frequencia, int duracaoMs, const QAudioFormat& formato)
{
    const int taxa = formato.sampleRate();
    if (frequencia <= 0 || duracaoMs <= 0 || taxa <= 0 || frequencia * 2 >= taxa)
        return {};
    const qint64 amostras = qint64(taxa) * duracaoMs / 1000;
    const qint64 rampa = std::min<qint64>(taxa * 5 / 1000, amostras / 2); // 5 ms each end
    QByteArray dados(int(amostras * 2), Qt::Uninitialized);
    auto* saida = reinterpret_cast<uchar*>(dados.data());
    constexpr double amplitude = 0.6 * 32767;
    for (qint64 i = 0; i < amostras; ++i) {
        double ganho = 1.0;
        if (rampa > 0)
            ganho = std::min({1.0, double(i) / double(rampa), double(amostras - 1 - i) / double(rampa)});
        const double v = amplitude * ganho * std::sin(2 * std::numbers::pi * frequencia * double(i) / taxa);
        qToLittleEndian<qint16>(qint16(std::lround(v)), saida + i * 2);
    }
    return dados;
}

bool TocarBipe(int frequencia, int duracaoMs)
{
    const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
    if (dispositivo.isNull())
        return false;
    QAudioFormat formato = FormatoBipe();
    if (!dispositivo.isFormatSupported(formato))
        formato = FormatoBipe(dispositivo.preferredFormat().sampleRate());
    const QByteArray tom = GerarTomBipe(frequencia, duracaoMs, formato);
    if (tom.isEmpty())
        return false;
    // The sink and its buffer free themselves when the tone has played.
    auto* buffer = new QBuffer;
    buffer->setData(tom);
    buffer->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(dispositivo, formato);
    buffer->setParent(sink);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State s) {
        if (s != QAudio::ActiveState) {
            sink->disconnect();
            sink->deleteLater();
        }
    });
    sink->start(buffer);
    return true;
}
