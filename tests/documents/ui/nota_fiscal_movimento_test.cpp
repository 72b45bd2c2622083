#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/nota_fiscal_movimento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class NotaFiscalMovimentoTest : public MovimentoTest
{
protected:
    static DocumentoFiscal documento(const QString& numero, const QString& cliente, bool pagamentos = true)
    {
        DocumentoFiscal d;
        d.numero = numero;
        d.empresa = "LOJA";
        d.cliente = cliente;
        d.tipo = numero.startsWith("CP") ? "2" : "1";
        d.tipoNome = numero.startsWith("CP") ? "Compra" : "Venda";
        d.temPagamentos = pagamentos;
        return d;
    }
};

// The NF-e's and the NFS-e's checks: the note's model, the partner's address number (a supplier's
// and an NFS-e taker's read as a number, "S/N" passing; an NF-e customer's refused only blank),
// and the documents without payments the user is asked about.
TEST_F(NotaFiscalMovimentoTest, AddressModelAndPaymentChecks)
{
    db->exec("insert into cliente (fantasia,numero) values ('BRANCO',''),('ZERO','0'),('CEM','100'),"
             "('SN','S/N')");
    db->exec("insert into fornec (fantasia,numero) values ('FZERO','0'),('FSN','S/N'),('FBRANCO','')");
    const struct
    {
        const char* numero;
        const char* parceiro;
        const char* modelo;
        bool pagamentos;
        const char* nfe; // part of the NF-e's refusal; empty: accepted
        bool semFinanceiro;
        const char* nfse; // part of the NFS-e's refusal
    } casos[] = {
        {"VN-1", "CEM", "", true, "", false, ""},
        {"VN-1", "CEM", "55", false, "", true, ""},
        {"VN-1", "CEM", "65", true, "modelo 55", false, ""},
        {"VN-1", "BRANCO", "", true, "endereço do cliente", false, "endereço do cliente"},
        {"VN-1", "ZERO", "", true, "", false, "endereço do cliente"},
        {"VN-1", "SN", "", true, "", false, ""},
        {"CP-1", "FZERO", "", false, "endereço do fornecedor", false, ""},
        {"CP-1", "FBRANCO", "", false, "endereço do fornecedor", false, ""},
        {"CP-1", "FSN", "", false, "", false, ""},
    };
    for (const auto& c : casos) {
        DocumentoFiscal d = documento(c.numero, c.parceiro, c.pagamentos);
        d.modelo = c.modelo;
        bool semFinanceiro = false;
        const QString nfe = RecusaNfe(QvDbGlobal().Rede, d, "ANA", semFinanceiro);
        const QString esperado = QString::fromUtf8(c.nfe);
        EXPECT_EQ(nfe.isEmpty(), esperado.isEmpty()) << c.parceiro << " " << nfe.toStdString();
        EXPECT_TRUE(nfe.contains(esperado)) << c.parceiro;
        EXPECT_EQ(semFinanceiro, c.semFinanceiro) << c.parceiro;
        const QString nfse = RecusaEnderecoNfse(QvDbGlobal().Rede, d, "ANA");
        EXPECT_EQ(nfse.isEmpty(), QString(c.nfse).isEmpty()) << c.parceiro << " " << nfse.toStdString();
        EXPECT_TRUE(nfse.contains(QString::fromUtf8(c.nfse))) << c.parceiro;
    }
    // A customer return is not asked about its payments; the NFC-e refuses a document without.
    DocumentoFiscal devolucao = documento("DV-1", "CEM", false);
    devolucao.tipoNome = "Devolução do Cliente";
    bool semFinanceiro = true;
    EXPECT_TRUE(RecusaNfe(QvDbGlobal().Rede, devolucao, "ANA", semFinanceiro).isEmpty());
    EXPECT_FALSE(semFinanceiro);
    EXPECT_EQ(RecusaNfce(documento("VN-1", "CEM", false), "ANA"),
              "ANA não é permitido emitir Nfce sem financeiro. Verifique !!!");
    EXPECT_TRUE(RecusaNfce(documento("VN-1", "CEM"), "ANA").isEmpty());
}

// The number of the note issued for a document goes into its empty `nf`, six digits, in the
// table of its kind; a document that has a number, or no note, keeps what it has. The fiscal
// areas store the note's number with eight digits: it comes back as the number, six digits.
TEST_F(NotaFiscalMovimentoTest, IssuedNoteNumberIsWrittenBack)
{
    db->exec("insert into venda (empresa,numero,tipo,nf) values "
             "('LOJA','VN-1','1',''),('LOJA','VN-2','1','000009'),"
             "('LOJA','VN-3','1',''),('FILIAL','VN-4','1',''),('LOJA','VN-5','1','')");
    db->exec("insert into os (empresa,numero,tipo,nf) values ('LOJA','OS-1','0','')");
    db->exec(
        "insert into danfe (empresa,numero,notafiscal) values ('LOJA','VN-1','123'),('LOJA','VN-2','124'),"
        "('LOJA','OS-1','7'),('LOJA','VN-4','8'),('LOJA','VN-5','00000125')");
    const struct
    {
        const char* tabela;
        const char* numero;
        const char* empresa;
        const char* escrito;
        const char* nf;
    } casos[] = {{"venda", "VN-1", "LOJA", "000123", "000123"},
                 {"venda", "VN-2", "LOJA", "", "000009"},
                 {"venda", "VN-3", "LOJA", "", ""},
                 {"os", "OS-1", "LOJA", "000007", "000007"},
                 {"venda", "VN-4", "FILIAL", "", ""},
                 {"venda", "VN-5", "LOJA", "000125", "000125"}};
    for (const auto& c : casos) {
        DocumentoFiscal d = documento(c.numero, "CEM");
        d.empresa = c.empresa;
        d.recno = value(QString("select recno from ") + c.tabela + " where numero='" + c.numero + "'");
        d.nf = value(QString("select nf from ") + c.tabela + " where recno=" + d.recno);
        EXPECT_EQ(GravarNumeroFiscal(QvDbGlobal().Rede, d), c.escrito) << c.numero;
        EXPECT_EQ(value(QString("select nf from ") + c.tabela + " where recno=" + d.recno), c.nf) << c.numero;
    }
}

// The NFS-e engine works in the program's "Arquivos" folder: a new installation's is made at the
// first NFS-e; only a folder that cannot be made (a file in its place) tells the user where it
// must stand.
TEST_F(NotaFiscalMovimentoTest, ServiceInvoiceEngineNeedsItsFiles)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EXPECT_TRUE(RecusaMotorNfse(pasta.path(), "ANA").isEmpty());
    EXPECT_TRUE(QFileInfo(pasta.filePath("Arquivos")).isDir())
        << "the new installation's folder was not made";
    EXPECT_TRUE(RecusaMotorNfse(pasta.path(), "ANA").isEmpty());

    QTemporaryDir outra;
    ASSERT_TRUE(outra.isValid());
    QFile arquivo(outra.filePath("Arquivos"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    EXPECT_EQ(RecusaMotorNfse(outra.path(), "ANA"),
              "ANA, é necessário a existência da pasta de Arquivos atualizado no seguinte caminho:" +
                  outra.path() + "/Arquivos");
}

} // namespace
