#pragma once

#include <QByteArray>
#include <QString>

// A password held in memory only in scrambled form, under a key taken from the clock each time
// it changes, so a memory dump does not show it in plain text.
class SenhaProtegida
{
public:
    void definir(const QString& senha);
    QString texto() const;
    bool vazia() const { return dados_.isEmpty(); }

private:
    QByteArray chave_;
    QByteArray dados_;
};

// The keyed character scramble of the settings files (its own inverse).
QByteArray Embaralhar(const QByteArray& dados, const QByteArray& chave);

// Passwords written to settings files: encrypted with AES-256-GCM under a key derived from the
// given key text, or, when that is blank, from this installation's secret key file (made on
// first use, readable by its owner only). The result is "enc:" + Base64. Reading also accepts
// the older form (Base64 of the text scrambled under the key), so old files keep working.
QString ProtegerSenhaIni(const QString& senha, const QString& chave);
QString LerSenhaIni(const QString& gravada, const QString& chave, const QString& chaveFormaAntiga);
// Where the installation's secret key lives (default: the program folder's ".zefra-chave-dfe").
void DefinirArquivoChaveInstalacao(const QString& caminho);
