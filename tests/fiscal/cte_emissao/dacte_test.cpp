// The DACTE and the cancellation event's printout of a CT-e sent to the authority stand-in, read
// back from their PDFs as a person (Poppler's text) and a scanner (zbarimg) would.

#include "emissao_cte_fixture.h"
#include "fiscal/cte/model/cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "support/leitura_impressos.h"

namespace {

using DacteTest = EmissaoCTeTest;

// Follows one CT-e from sending to paper: the send with true must reach the preview, and a
// separate load then feeds the PDF, whose text and codes are compared with the row's key.
TEST_F(DacteTest, DacteDoCTeAutorizadoLidoDoPdf)
{
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, true).ok);
    // The authorised send prints through the preview.
    EXPECT_EQ(previas->previas, QStringList{"DACTe/1"});
    ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
    dacte.setPathPDF(pasta.filePath("pdf"));
    dacte.ImprimirDACTEPDF();
    const QString pdf = dacte.ArquivoPDF();
    const QString chave = campo(recno, "chv_cte");
    EXPECT_TRUE(pdf.endsWith(chave + "-cte.pdf")) << pdf.toStdString();
    // The masked bits must all be clear: neither the group nor other users may read the printout.
    EXPECT_EQ(QFile(pdf).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(PaginasDoPdf(pdf), 1);
    const QString texto = TextoCorridoDoPdf(pdf);
    for (const QString& trecho :
         {QString("DACTE"), QString("TRANSPORTES TESTE LTDA"), FormatarChaveAcesso(chave),
          QString("RODOVIÁRIO"), QString("5353 - PRESTACAO DE SERVICO DE TRANSPORTE"),
          QString("SAO PAULO - SP"), QString("BELO HORIZONTE - MG"), QString("01.027.058/0001-91"),
          QString("MEDICAMENTOS"), QString("15.230,50"), QString("850,00"), QString("Simples Nacional"),
          QString("RNTRC DA EMPRESA"), QString("87654321"),
          QString("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), QString("TOMADOR DO SERVIÇO: REMETENTE"),
          QString("CNPJ/CPF: 33.000.167/0001-01")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CT-e CANCELADO"));
    const QStringList codigos = CodigosDoPdf(pdf);
    EXPECT_TRUE(codigos.contains("CODE-128:" + chave)) << codigos.join(',').toStdString();
    // The QR code holds more than the key, so it is matched by its type and its chCTe parameter,
    // while the bar code must equal the key exactly.
    bool qr = false;
    for (const QString& c : codigos)
        qr = qr || (c.startsWith("QR-Code:") && c.contains("chCTe=" + chave));
    EXPECT_TRUE(qr) << codigos.join(',').toStdString();
}

TEST_F(DacteTest, CanceladoMarcaODacteEOEventoTrazAJustificativa)
{
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    ASSERT_TRUE(emissao->Cancelar(recno, "Frete contratado em duplicidade").ok);
    dacte.setPathPDF(pasta.filePath("pdf"));
    // No load stands between Cancelar and this printout: the test counts on Cancelar leaving the
    // event ready to print.
    dacte.ImprimirEVENTOPDF();
    const QString evento = TextoCorridoDoPdf(dacte.ArquivoPDF());
    EXPECT_TRUE(evento.contains("JUSTIFICATIVA: Frete contratado em duplicidade")) << evento.toStdString();
    EXPECT_TRUE(evento.contains("Cancelamento")) << evento.toStdString();
    EXPECT_TRUE(evento.contains(FormatarChaveAcesso(campo(recno, "chv_cte"))));
    // The row's state in other letters is not the cancelled state.
    for (const auto& [estado, marcado] : {std::pair{"Cancelado", true}, {"CANCELADO", false}}) {
        // Writing the state straight to the row changes nothing else, so the two rounds differ
        // only in the letters' case.
        db->exec(QString("update danfecte set autorizacao='%1' where recno=%2").arg(estado, recno));
        // The row has to be loaded again after the update, as Cancelada is expected to follow the
        // state just written.
        ASSERT_TRUE(emissao->CarregarParaImpressao(recno));
        // Checked before printing, so a wrong flag can be told from a wrong page.
        EXPECT_EQ(dacte.Cancelada, marcado) << estado;
        dacte.ImprimirDACTEPDF();
        EXPECT_EQ(TextoCorridoDoPdf(dacte.ArquivoPDF()).contains("CT-e CANCELADO"), marcado) << estado;
    }
}

} // namespace
