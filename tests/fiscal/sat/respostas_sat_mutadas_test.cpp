// The SAT device's answers, damaged thousands of ways: the sale's, the cancellation's and the
// operational status's pipe-separated fields, and the CF-e inside a sale's answer. Each is taken
// as the device's answer or refused as invalid with the engine's message, quickly, keeping nothing
// of it after; the component is never left waiting, and a refused sale leaves the last whole CF-e.
#include "fiscal/sat/device/zedi_sat.h"
#include "support/arquivos_sat.h"
#include "support/emulador.h"
#include "support/entradas_mutadas.h"
#include "support/venda_exemplo.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RespostasSatMutadas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("12345678"); };
        sat.OnGetsignAC = [](QString& s) { s = kSignACTeste; };
        sat.Config.ide_CNPJ = kCNPJSoftwareHouseTeste;
        sat.Config.emit_CNPJ = kCNPJEmitenteTeste;
        sat.Config.emit_IE = QStringLiteral("111111111111");
        sat.Config.ide_numeroCaixa = 1;
        sat.ArqLOG = dir.filePath(QStringLiteral("sat.log"));
        sat.ConfigArquivos.setPastaCFeVenda(dir.filePath(QStringLiteral("Vendas")));
        sat.ConfigArquivos.setPastaCFeCancelamento(dir.filePath(QStringLiteral("Cancelamentos")));
        sat.ConfigArquivos.setPastaEnvio(dir.filePath(QStringLiteral("Enviado")));
        sat.setModelo(satDinamico_cdecl);
        sat.setNomeDLL(emulador.Caminho());
        sat.Inicializar();
        sat.InicializarCFe();
        cfe::TCFe exemplo;
        VendaExemplo(exemplo);
        for (const auto& d : exemplo.det)
            sat.CFe.det.New() = d;
        for (const auto& mp : exemplo.pgto)
            sat.CFe.pgto.New() = mp;
        sat.CFe.total.vCFeLei12741 = exemplo.total.vCFeLei12741;
        dados = sat.CFe.GerarXML(true);
    }

    // Feeds `vezes` answers to the operation through its answer event; each is taken or refused
    // with the engine's message. Returns how many were taken.
    int alimentar(EntradasMutadas& entradas, int vezes, const std::function<void()>& operacao,
                  const std::function<QString(const QByteArray&)>& resposta = {})
    {
        QString atual;
        sat.OnEnviarDadosVenda = [&](const QString&, QString& r) { r = atual; };
        sat.OnCancelarUltimaVenda = [&](const QString&, QString& r) { r = atual; };
        sat.OnConsultaStatusOperacional = [&](QString& r) { r = atual; };
        int aceitas = 0;
        const std::size_t heapAntes = BytesNoHeap();
        for (int n = 0; n < vezes; ++n) {
            const QByteArray bytes = entradas.proxima();
            atual = resposta ? resposta(bytes) : QString::fromUtf8(bytes);
            const QString cfeAntes = sat.CFe.AsXMLString();
            QElapsedTimer relogio;
            relogio.start();
            try {
                operacao();
                ++aceitas;
            } catch (const EZEDiSATErro& e) {
                EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Resposta inválida do SAT")))
                    << "input " << n << ": " << e.Mensagem().toStdString();
                EXPECT_EQ(sat.CFe.AsXMLString(), cfeAntes) << "input " << n;
            } catch (const EZEDiException& e) {
                ADD_FAILURE() << "input " << n
                              << " refused without the SAT's words: " << e.Mensagem().toStdString();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "input " << n << " raised something else than a refusal: " << e.what();
            }
            EXPECT_FALSE(sat.AguardandoResposta()) << "input " << n;
            // A hang, not a speed goal: a reader caught in a loop never comes back.
            EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
        }
        EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the answers read were kept";
        sat.OnEnviarDadosVenda = nullptr;
        sat.OnCancelarUltimaVenda = nullptr;
        sat.OnConsultaStatusOperacional = nullptr;
        return aceitas;
    }

    QTemporaryDir dir;
    EmuladorSat emulador;
    TZEDiSAT sat;
    QString dados;
};

} // namespace

TEST_F(RespostasSatMutadas, EveryDamagedAnswerIsTakenOrRefusedAsInvalid)
{
    sat.EnviarDadosVenda(dados);
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 6000);
    const QString venda = sat.RespostaComando();
    const QByteArray cfe = QByteArray::fromBase64(venda.section(QLatin1Char('|'), 6, 6).toLatin1());
    sat.InicializarCFeCanc();
    const QString dadosCanc = sat.CFeCanc.GerarXML(true);
    sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, dadosCanc);
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 7000);
    const QString cancelamento = sat.RespostaComando();
    sat.ConsultarStatusOperacional();
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 10000);
    const QString status = sat.RespostaComando();

    // The answer's fields themselves: session, codes, messages, the document's Base64.
    {
        EntradasMutadas entradas(venda.toUtf8(), 6000);
        alimentar(entradas, 800, [&] { sat.EnviarDadosVenda(dados); });
    }
    {
        EntradasMutadas entradas(cancelamento.toUtf8(), 7000);
        alimentar(entradas, 800, [&] { sat.CancelarUltimaVenda(QStringLiteral("CFe1"), dadosCanc); });
    }
    {
        EntradasMutadas entradas(status.toUtf8(), 10000);
        const int aceitas = alimentar(entradas, 800, [&] { sat.ConsultarStatusOperacional(); });
        EXPECT_GT(aceitas, 100);
    }
    // The CF-e inside a whole answer: only a whole CF-e is taken.
    {
        QStringList campos = venda.split(QLatin1Char('|'));
        EntradasMutadas entradas(cfe, 6001);
        const int aceitas = alimentar(
            entradas, 800, [&] { sat.EnviarDadosVenda(dados); },
            [&](const QByteArray& documento) {
                campos[6] = QString::fromLatin1(documento.toBase64());
                return campos.join(QLatin1Char('|'));
            });
        EXPECT_GT(aceitas, 0);
        EXPECT_LT(aceitas, 800);
    }
}
