#include "compra_fixture.h"

#include "support/autoridade_nfe.h"
#include "support/componente_teste.h"

#include "fiscal/nfe/incoming/ui/nfe_destinadas.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The notes issued to LOJA (and one to FILIAL) as the distribution left them: a full note, a
// summary only, a note told unknown, a cancelled summary; recnos 1 to 5.
class NfeDestinadasTelaTest : public CompraXmlTest
{
protected:
    void SetUp() override
    {
        CompraXmlTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("delete from danfemanifesto");
        db->exec("alter table danfemanifesto auto_increment=1");
        db->exec(
            "insert into danfemanifesto "
            "(recno,empresa,fornec_cnpj,fornec_ie,dhEmi,situacao,xml,nf,chavedfe,cstat,nsu,"
            "manifdestconfirmacao) "
            "values "
            "(1,'LOJA','11222333000181','1','2025-03-10 10:00:00','Autorizada','<nfeProc>1</nfeProc>',101,'" +
            chave(1) +
            "',138,1,'C'),"
            "(2,'LOJA','11222333000262','1','2025-03-31 18:30:00','Autorizada','',102,'" +
            chave(2) +
            "',138,2,'N'),"
            "(3,'LOJA','99888777000166','1','2025-03-12 09:00:00','Autorizada','',103,'" +
            chave(3) +
            "',138,3,'D'),"
            "(4,'LOJA','11222333000181','1','2025-03-13 09:00:00','Cancelada','',104,'" +
            chave(4) +
            "',138,4,'C'),"
            "(5,'FILIAL','11222333000181','1','2025-03-14 09:00:00','Autorizada','',105,'" +
            chave(5) + "',138,5,'N')");
    }
    static QString chave(int n)
    {
        return "35250311222333000181550010000001" + QString::number(n).rightJustified(12, '0');
    }
    static int linhaDe(TFormNfe_DownXmlManifestada& tela, const QString& recno)
    {
        for (int r = 0; r < tela.DbGridXmlManif->rowCount(); ++r)
            if (tela.DbGridXmlManif->item(r, 0)->text() == recno)
                return r;
        return -1;
    }
    static QStringList recnos(TFormNfe_DownXmlManifestada& tela)
    {
        QStringList l;
        for (int r = 0; r < tela.DbGridXmlManif->rowCount(); ++r)
            l << tela.DbGridXmlManif->item(r, 0)->text();
        return l;
    }
    void abrir(TFormNfe_DownXmlManifestada& tela)
    {
        tela.AbrirListaManifesto(
            "select * from danfemanifesto where empresa='LOJA' order by dhEmi,fornec_cnpj,nf "
            "desc limit 50");
    }
};

} // namespace

// The rows' colours tell the legend's cases: a full note green, a note told unknown orange, a
// summary yellow, a cancelled one red in bold; an even record starts light blue; the record number
// is grey.
TEST_F(NfeDestinadasTelaTest, CoresDasLinhasPelaLegenda)
{
    TFormNfe_DownXmlManifestada tela("LOJA", nullptr);
    abrir(tela);
    ASSERT_EQ(recnos(tela), (QStringList{"1", "3", "4", "2"}));
    struct Caso
    {
        const char* recno;
        QColor fundo;
        bool negrito;
    };
    const Caso casos[] = {
        {"1", QColor(0x95, 0xFF, 0x95), false},
        {"2", QColor(0xFF, 0xFF, 0x80), false},
        {"3", QColor(0xFF, 0x80, 0x00), false},
        {"4", QColor(Qt::red), true},
    };
    for (const Caso& c : casos) {
        const int r = linhaDe(tela, c.recno);
        ASSERT_GE(r, 0) << c.recno;
        const QTableWidgetItem* celula = tela.DbGridXmlManif->item(r, 5);
        EXPECT_EQ(celula->background().color(), c.fundo) << c.recno;
        EXPECT_EQ(celula->font().bold(), c.negrito) << c.recno;
        EXPECT_EQ(tela.DbGridXmlManif->item(r, 0)->background().color(), QColor(0xC8, 0xC8, 0xC8)) << c.recno;
    }
    // Enter walks the visible columns and comes back to the first.
    tela.DbGridXmlManif->setCurrentCell(0, 7);
    QTest::keyClick(tela.DbGridXmlManif, Qt::Key_Return);
    EXPECT_EQ(tela.DbGridXmlManif->currentColumn(), 8);
    QTest::keyClick(tela.DbGridXmlManif, Qt::Key_Return);
    EXPECT_EQ(tela.DbGridXmlManif->currentColumn(), 0);
    EXPECT_EQ(tela.DbGridXmlManif->currentRow(), 0);
}

// A note without its full XML is not captured, and the user learns why: told unknown, or the XML
// not there. The full note is written to the purchase folder and the form closes.
TEST_F(NfeDestinadasTelaTest, CapturaSoComOXmlCompleto)
{
    struct Caso
    {
        const char* recno;
        const char* mensagem; // empty: captured
    };
    const Caso casos[] = {
        {"3",
         "ANA , o esta nota foi informado o Desconhecimento, neste caso não será possível continuar com a "
         "entrada dessa nota!"},
        {"2", "ANA , o xml não está disponível para esta ação!"},
        {"4", "ANA , o xml não está disponível para esta ação!"},
        {"1", ""},
    };
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        TFormNfe_DownXmlManifestada tela("LOJA", nullptr);
        abrir(tela);
        tela.DbGridXmlManif->setCurrentCell(linhaDe(tela, c.recno), 1);
        tela.BtSigaCapturaEntrada->click();
        const QString arquivo = TNotaEntradaXml::PastaXmlCompra() + "/" + chave(std::stoi(c.recno)) + ".xml";
        if (QString(c.mensagem).isEmpty()) {
            EXPECT_EQ(mensagens->count(), 0) << c.recno;
            EXPECT_EQ(tela.result(), QDialog::Accepted) << c.recno;
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.recno;
            EXPECT_EQ(f.readAll(), "<nfeProc>1</nfeProc>");
        } else {
            ASSERT_EQ(mensagens->count(), 1) << c.recno;
            EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem)) << c.recno;
            EXPECT_FALSE(QFile::exists(arquivo)) << c.recno;
        }
    }
}

// The filter: the period's whole end day, the CNPJ's beginning, the key's digits, the situation;
// a date that does not exist is told and lists nothing new.
TEST_F(NfeDestinadasTelaTest, FiltroDaLista)
{
    struct Caso
    {
        const char* nome;
        QString inicio, fim, cnpj, chave, situacao;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"fim inclui o dia", "01/03/2025", "31/03/2025", "", "", "Autorizada", {"1", "3", "2"}},
        {"raiz do cnpj", "  /  /    ", "  /  /    ", "11.222.333", "", "Autorizada", {"1", "2"}},
        {"chave", "  /  /    ", "  /  /    ", "", "chave " + chave(3), "Autorizada", {"3"}},
        {"texto sem dígitos não filtra", "  /  /    ", "  /  /    ", "abc", "xyz", "Cancelada", {"4"}},
        {"período", "11/03/2025", "12/03/2025", "", "", "Autorizada", {"3"}},
    };
    for (const Caso& c : casos) {
        TFormNfe_DownXmlManifestada tela("LOJA", nullptr);
        abrir(tela);
        tela.BtnFiltro->click();
        tela.EdtEmissaoInicioFiltro->setText(c.inicio);
        tela.EdtEmissaoFimFiltro->setText(c.fim);
        tela.EdtFiltroCnpj->setText(c.cnpj);
        tela.EdtFiltroChave->setText(c.chave);
        tela.CbSituacao->setCurrentText(c.situacao);
        tela.BtnSigaFiltro->click();
        EXPECT_EQ(recnos(tela), c.esperado) << c.nome;
    }
    // A start date that does not exist.
    mensagens->shown.clear();
    TFormNfe_DownXmlManifestada tela("LOJA", nullptr);
    abrir(tela);
    tela.EdtEmissaoInicioFiltro->setText("31/02/2025");
    EXPECT_THROW(tela.BtnSigaFiltro->click(), SilentAbort);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA a data de emissão início  está Incorreta, por favor Verifique.");
    EXPECT_EQ(recnos(tela).size(), 4);
}

// A distribution the authority fails is told as the failed query, under the notice "Aguarde..."
// that closes; the list stays.
TEST_F(NfeDestinadasTelaTest, ConsultaQueFalhaEDita)
{
    AutoridadeNFe autoridade;
    ScopedScriptedProgress progresso;
    TFormNfe_DownXmlManifestada tela("LOJA", nullptr);
    ConfigurarComponente(tela.ZEDiNFe1, pasta, &autoridade, nfe::moNFe);
    autoridade.Roteirizar({{"distDFeInt", QJsonObject{{"http500", true}}}});
    abrir(tela);
    tela.BtnRefreshListaManifesto->click();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.startsWith("Não foi possível realizar a consulta, verifique: "))
        << mensagens->last().text.toStdString();
    EXPECT_TRUE(progresso->saw("Aguarde..."));
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().text, QString());
    EXPECT_EQ(recnos(tela).size(), 4);
}
