#pragma once

// The tax authority's Integrador as the tests play it: a thread that watches the input folder,
// takes each command file and answers it in the output folder by session, running the MF-e
// methods on the SAT emulator. Per method it can answer late, never, with the code "EE", or
// leave the command where it is (not taking it at all).

#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class EmuladorSat;

class IntegradorSimulado
{
public:
    IntegradorSimulado(const QString& entrada, const QString& saida, EmuladorSat& emulador);
    ~IntegradorSimulado();
    IntegradorSimulado(const IntegradorSimulado&) = delete;
    IntegradorSimulado& operator=(const IntegradorSimulado&) = delete;

    // "atrasa:<ms>", "nunca", "EE", "nao_pega", "barra_aspas"; empty: answers at once.
    void DefinirModo(const QString& metodo, const QString& modo);
    // The parameters of the last command taken ("name=value"), and how many files were offered.
    QStringList UltimosParametros() const;
    QString UltimoMetodo() const;
    int Oferecidos() const { return oferecidos_; }
    // Returns once the folder has been looked at whole after the call: what the client wrote
    // before it has been taken (or left) and answered, as the real Integrador would have in the
    // client's pause.
    void AguardarVarredura();

private:
    void laco();
    void atender(const QString& arquivo);
    QString executar(const QString& metodo, const QMap<QString, QString>& parametros);

    QString entrada_, saida_;
    EmuladorSat& emulador_;
    mutable std::mutex trava_;
    QMap<QString, QString> modos_;
    QStringList ultimos_;
    QString ultimoMetodo_;
    QStringList vistos_;
    std::atomic<int> oferecidos_{0};
    std::atomic<bool> parar_{false};
    std::mutex travaVarredura_;
    std::condition_variable pedidoVarredura_, varreduraFeita_;
    long long varreduras_ = 0, pedidasAte_ = 0;
    std::thread thread_;
};
