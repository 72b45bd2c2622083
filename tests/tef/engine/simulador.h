#pragma once

#include "tef/engine/tef_banese.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_gerenciador.h"

#include "platform/sql/clock.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

// The client libraries of the tests follow a script file and record each call, one a line, in the
// file its "registro" line names.
inline bool EscreverRoteiroBiblioteca(const QString& roteiro, const QString& registro,
                                      const QStringList& linhas)
{
    QFile f(roteiro);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write((QStringList{"registro=" + registro} + linhas).join('\n').toLatin1() + "\n");
    return true;
}
inline QStringList ChamadasRegistradas(const QString& registro)
{
    QFile f(registro);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A component as the client-library cases use it: its backup folder and log in the case's folder,
// several cards, one copy per receipt, waits of the shortest step.
inline std::unique_ptr<TZEDiTEFD> ComponenteBibliotecaTeste(const QTemporaryDir& pasta)
{
    auto tef = std::make_unique<TZEDiTEFD>();
    tef->SetPathBackup(pasta.filePath("backup"));
    tef->SetArqLOG(pasta.filePath("tef.log"));
    tef->SetEsperaSleep(10);
    tef->SetMultiplosCartoes(true);
    tef->SetNumVias(1);
    return tef;
}

// The gateway program of the tests, running in folders of the case's own: the request and
// answer folders, its script, and the record of every request it received.
class SimuladorTef
{
public:
    explicit SimuladorTef(const QString& base)
        : pasta_(base), roteiro_(base + "/roteiro.ini"), registro_(base + "/recebidas.txt")
    {
        QDir().mkpath(base + "/req");
        QDir().mkpath(base + "/resp");
    }
    ~SimuladorTef() { Parar(); }

    QString Requisicao() const { return pasta_ + "/req/intpos.001"; }
    QString Temporario() const { return pasta_ + "/req/intpos.tmp"; }
    QString Resposta() const { return pasta_ + "/resp/intpos.001"; }
    QString Status() const { return pasta_ + "/resp/intpos.sts"; }
    const QString& Roteiro() const { return roteiro_; }

    // Points a gateway object at this program's files.
    void Configurar(TZEDiTEFDClass& gp) const
    {
        gp.SetArqReq(Requisicao());
        gp.SetArqTemp(Temporario());
        gp.SetArqResp(Resposta());
        gp.SetArqSTS(Status());
        gp.SetGPExeName(ZEFRA_SIMULADOR_TEF);
        gp.GPExeParams = roteiro_;
    }

    // Writes the script; `iniciar` also starts the program (a case of activation leaves it to
    // the engine).
    // The Banese program's one-line exchange, in this program's folders.
    void FormatoBanese() { formato_ = "banese"; }
    // Lines every approved answer carries besides the usual ones.
    void LinhasExtras(const QStringList& linhas) { extras_ = linhas; }
    void FormatoTicketCar() { formato_ = "ticketcar"; }
    QString RespostaGuardada() const { return pasta_ + "/resposta.txt"; }
    QString MovimentoGuardado() const { return pasta_ + "/copiamovimento.txt"; }
    void ConfigurarBanese(TZEDiTEFDBanese& gp)
    {
        formato_ = "banese";
        gp.BaneseArqReq = Requisicao();
        gp.BaneseArqTemp = Temporario();
        gp.BaneseArqResp = Resposta();
        gp.BaneseArqSTS = Status();
        gp.ArqRespBkp = pasta_ + "/resposta.txt";
        gp.ArqRespMovBkp = pasta_ + "/copiamovimento.txt";
    }

    void Escrever(const QString& respostas, const QString& status = "normal")
    {
        QSettings ini(roteiro_, QSettings::IniFormat);
        ini.setValue("arquivos/formato", formato_);
        ini.setValue("arquivos/requisicao", Requisicao());
        ini.setValue("arquivos/resposta", Resposta());
        ini.setValue("arquivos/status", Status());
        ini.setValue("arquivos/registro", registro_);
        ini.setValue("roteiro/respostas", respostas);
        ini.setValue("roteiro/status", status);
        ini.setValue("roteiro/extras", extras_.join(';'));
        ini.sync();
    }
    void Iniciar(const QString& respostas, const QString& status = "normal")
    {
        Escrever(respostas, status);
        processo_.start(ZEFRA_SIMULADOR_TEF, {roteiro_});
        ASSERT_TRUE(processo_.waitForStarted(10000));
    }
    // Removing the script ends the program (also one the engine started by itself).
    void Parar()
    {
        QFile::remove(roteiro_);
        if (processo_.state() != QProcess::NotRunning && !processo_.waitForFinished(5000))
            processo_.kill();
        processo_.waitForFinished(1000);
    }

    // The requests received, in order, each as its lines.
    QStringList Recebidas() const
    {
        QFile f(registro_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList blocos = QString::fromLatin1(f.readAll()).split("----\r\n", Qt::SkipEmptyParts);
        return blocos;
    }
    // The headers of the requests received, in order.
    QStringList Cabecalhos() const
    {
        QStringList h;
        for (const QString& b : Recebidas())
            h << b.section("000-000 = ", 1).section("\r\n", 0, 0);
        return h;
    }

private:
    QString pasta_, roteiro_, registro_;
    QString formato_ = "linhas";
    QStringList extras_;
    QProcess processo_;
};

// The cash desk the component talks to in these cases: a non-fiscal document that reports the
// card total as its subtotal, as the program's TEF form does, keeping every printed copy and
// every message; questions are answered from a queue (no answer: "no").
class CaixaTeste
{
public:
    explicit CaixaTeste(TZEDiTEFD& tef) : tef_(tef)
    {
        tef.OnExibeMsg = [this](TZEDiTEFDOperacaoMensagem op, const QString& msg, int& resultado) {
            if (op == opmOK || op == opmYesNo)
                mensagens.push_back(msg);
            if (op == opmYesNo) {
                resultado = respostas.empty() ? mrNo : respostas.front();
                if (!respostas.empty())
                    respostas.pop_front();
            }
        };
        tef.OnInfoECF = [this](TZEDiTEFDInfoECF op, QString& retorno) {
            retorno = op == ineEstadoECF  ? estado
                      : op == ineSubTotal ? QString::number(subTotal, 'f', 2)
                                          : "0";
        };
        tef.OnComandaECF = [this](TZEDiTEFDOperacaoECF op, TZEDiTEFDResp&, int& retorno) {
            comandos << NomeOperacaoECF(op);
            if (op == opeImprimePagamentos || op == opeCancelaCupom)
                estado = "L";
            if (op == opeFechaVinculado || op == opeFechaGerencial)
                subTotal = 0;
            retorno = 1;
        };
        tef.OnComandaECFSubtotaliza = [](double, int& retorno) { retorno = 1; };
        tef.OnComandaECFAbreVinculado = [this](const QString&, const QString& indice, double valor,
                                               int& retorno) {
            comandos << QString("AbreVinculado %1 %2").arg(indice).arg(valor, 0, 'f', 2);
            estado = "L";
            retorno = 1;
        };
        tef.OnComandaECFImprimeVia = [this](TZEDiTEFDTipoRelatorio, int via, const QStringList& linhas,
                                            int& retorno) {
            vias << QString::number(via) + ":" + linhas.join('|');
            retorno = 1;
        };
        tef.OnDepoisConfirmarTransacoes = [this](TZEDiTEFDRespostasPendentes& p) {
            for (int i = 0; i < p.Count(); ++i)
                confirmadas << p[i].NSU;
        };
    }

    QString estado = "N";
    double subTotal = 0;
    std::deque<int> respostas;
    QStringList mensagens, comandos, vias, confirmadas;

private:
    TZEDiTEFD& tef_;
};

// The cases that run the engine against the gateway program of the tests: a folder of their
// own, the program's script, a component with several cards and one copy per receipt, and its
// cash desk. The clock does not sleep; the program is a real process all the same.
class TrocaTefTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        simulador = std::make_unique<SimuladorTef>(pasta.path());
        tef = std::make_unique<TZEDiTEFD>();
        tef->SetPathBackup(pasta.filePath("backup"));
        tef->SetEsperaSleep(10);
        tef->SetMultiplosCartoes(true);
        tef->SetNumVias(1);
        caixa = std::make_unique<CaixaTeste>(*tef);
    }
    void TearDown() override
    {
        tef.reset();
        simulador.reset();
    }
    QStringList Backups() const { return QDir(pasta.filePath("backup")).entryList({"*.tef"}, QDir::Files); }

    ScopedClockMode relogio;
    QTemporaryDir pasta;
    std::unique_ptr<SimuladorTef> simulador;
    std::unique_ptr<TZEDiTEFD> tef;
    std::unique_ptr<CaixaTeste> caixa;
};
