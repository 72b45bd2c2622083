#include "nfce_fixture.h"

#include "core/db/qv_db.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "platform/sql/transaction.h"

namespace {

class PreparoEmissaoNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"contador", "recpag"});
        pastaComBancoDaMaquina();
        db->exec("insert into contador (anoatual,NumNotaFiscalConsumidorEletronica) values ('26',41)");
        db->exec("update empresa set serienotafiscal='3'");
        db->exec("insert into estoque (empresa,codigo,ncm) values "
                 "('LOJA','P1','30049099'),('LOJA','P2','3004'),('LOJA','P3',null)");
    }
    // A sale of P1 (and of `outro` when given) with one receivable, loaded as the form loads it.
    DocumentoNFCe venda(const QString& numero, const QString& nf = {}, const QString& modelo = {},
                        const QString& outro = {})
    {
        db->exec(
            QString("insert into venda (empresa,numero,cliente,nf,modelo) values ('LOJA','%1','JOAO','%2',"
                    "'%3')")
                .arg(numero, nf, modelo));
        db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo,piscst,cofcst) values ('LOJA','" +
                 numero + "','P1',1,'','01','01')");
        if (!outro.isEmpty())
            db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo,ValorIcms,piscst,cofcst) values "
                     "('LOJA','" +
                     numero + "','" + outro + "',1,'',1.5,'01','01')");
        db->exec("insert into recpag (empresa,documento) values ('LOJA','" + numero + "-1')");
        DocumentoNFCe doc;
        doc.Tabela = "venda";
        doc.Empresa = "LOJA";
        doc.Numero = numero;
        doc.NumeroNF = nf;
        doc.Ordem = "codigo";
        doc.Recno = value("select recno from venda where numero='" + numero + "'").toInt();
        return doc;
    }
    QString linha(const QString& numero)
    {
        return value("select concat_ws('|',nf,modelo,serie,ifnull(tiponota,'-')) from venda where numero='" +
                     numero + "'") +
               "|" + value("select ifnull(nf,'-') from recpag where documento like '" + numero + "%'");
    }
};

} // namespace

TEST_F(PreparoEmissaoNfceTest, NumeroModeloESerieDoMovimento)
{
    struct Caso
    {
        const char* numero;
        const char* nf;
        bool previa;
        const char* depois; // nf|modelo|serie|tiponota|receivable's nf
        const char* contador;
    } casos[] = {
        // A preview draws no number and writes no model, but fills the series.
        {"VN1", "", true, "||3|-|-", "41"},
        {"VN2", "", false, "000042|65|3|E|000042", "42"},
        // A movement that already has its number keeps it.
        {"VN3", "000007", false, "000007|65|3|-|-", "42"},
        {"VN4", "000000", false, "000043|65|3|E|000043", "43"},
    };
    for (const Caso& c : casos) {
        DocumentoNFCe doc = venda(c.numero, c.nf);
        EXPECT_TRUE(PrepararEmissaoNFCe(doc, c.previa)) << c.numero;
        EXPECT_EQ(linha(c.numero), c.depois) << c.numero;
        // The note is built in the series the movement was just given (a movement loaded without
        // the form's loader carries none).
        EXPECT_EQ(doc.Serie, "3") << c.numero;
        EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), c.contador) << c.numero;
    }
    // A movement whose series changed since it was loaded: the note takes the one it has now.
    DocumentoNFCe mudada = venda("VN5");
    db->exec("update venda set serie='7' where numero='VN5'");
    mudada.Serie = "3";
    EXPECT_TRUE(PrepararEmissaoNFCe(mudada, true));
    EXPECT_EQ(mudada.Serie, "7");
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->shown.front().text.toStdString()
                                                            : "");
}

TEST_F(PreparoEmissaoNfceTest, VerificacoesQueParamAEmissao)
{
    struct Caso
    {
        const char* numero;
        const char* modelo;
        const char* outro; // a second item
        const char* resposta;
        bool segue;
        const char* recado;
    } casos[] = {
        {"VN11", "55", "", "", false, "O modelo precisa ser preenchido com 65!"},
        {"VN12", "", "P2", "", false, "com o NCM/NBS diferente do permitido(2,8 ou 9)"},
        {"VN13", "", "P3", "", false, "com o NCM/NBS diferente"},
        {"VN14", "", "P1", "NAO", false, "tributos manualmente e outros itens serão calculados"},
        {"VN15", "", "P1", "SIM", true, "tributos manualmente e outros itens serão calculados"},
        {"VN16", "", "", "", false, "sem definição de código Pis ou cofins"},
        // An item of kind "X" with its ICMS typed is no mix with the computed one, but its missing
        // COFINS code still counts.
        {"VN17", "", "P1", "", false, "sem definição de código Pis ou cofins"},
    };
    // A sale is checked from the reading that also serves its build, unless the taxation refresh
    // rewrote its items first (the registry's rate differs): then by a reading of the checks' own.
    // Both answer alike.
    for (const bool reescritos : {false, true}) {
        SCOPED_TRACE(reescritos ? "itens reescritos" : "leitura da venda");
        if (reescritos)
            db->exec("update estoque set icms=7");
        for (const Caso& c : casos) {
            const QString numero = QString(c.numero) + (reescritos ? "R" : "");
            DocumentoNFCe doc = venda(numero, {}, c.modelo, c.outro);
            if (QString(c.numero) == "VN16")
                db->exec("update vendadet set cofcst='' where numero='" + numero + "'");
            if (QString(c.numero) == "VN17")
                db->exec("update vendadet set tipo='X',cofcst='' where numero='" + numero +
                         "' and ValorIcms is not null");
            if (*c.resposta)
                mensagens->answer(c.resposta);
            const int antes = mensagens->count();
            EXPECT_EQ(PrepararEmissaoNFCe(doc, false), c.segue) << c.numero;
            ASSERT_EQ(mensagens->count(), antes + 1) << c.numero;
            EXPECT_TRUE(mensagens->last().text.contains(c.recado)) << c.numero;
            ASSERT_TRUE(doc.PreparoLido.has_value()) << c.numero;
            EXPECT_EQ(doc.PreparoLido->Itens.has_value(), !reescritos) << c.numero;
            // Only an issue that goes on takes a number.
            EXPECT_EQ(value("select nf<>'' from venda where numero='" + numero + "'"), c.segue ? "1" : "0");
        }
    }
}

// The number reaches the movement and every receivable named after it, and nothing else: a
// movement without receivables still gets it, and a movement that is not there writes none.
TEST_F(PreparoEmissaoNfceTest, NumeroNoMovimentoENosSeusRecebiveis)
{
    DocumentoNFCe comDois = venda("VN20");
    db->exec("insert into recpag (empresa,documento) values "
             "('LOJA','VN20-2'),('OUTRA','VN20-1'),('LOJA','VN2-1')");
    DocumentoNFCe semRecebiveis = venda("VN21");
    db->exec("delete from recpag where documento='VN21-1'");
    DocumentoNFCe ausente = venda("VN22");
    db->exec("delete from venda where numero='VN22'");

    NumerarEmissaoNFCe(comDois);
    NumerarEmissaoNFCe(semRecebiveis);
    NumerarEmissaoNFCe(ausente);
    EXPECT_EQ(comDois.NumeroNF, "000042");
    EXPECT_EQ(semRecebiveis.NumeroNF, "000043");
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',numero,nf,modelo,tiponota) order by numero) from venda"),
        "VN20|000042|65|E,VN21|000043|65|E");
    EXPECT_EQ(
        value(
            "select group_concat(concat_ws('|',empresa,documento,ifnull(nf,'-')) order by empresa,documento) "
            "from recpag"),
        "LOJA|VN2-1|-,LOJA|VN20-1|000042,LOJA|VN20-2|000042,LOJA|VN22-1|-,OUTRA|VN20-1|-");
}

// A sale whose pharmacy-programme request was confirmed at the payment screen takes the receipt
// number that confirmation drew and sent to the programme (the counter is not drawn again), so the
// note and the programme's records name the same receipt. A reversed or unconfirmed request, another
// company's request, or a number another note already holds leave the counter to draw.
TEST_F(PreparoEmissaoNfceTest, VendaDaFarmaciaPopularTomaONumeroConfirmadoAoPrograma)
{
    tabelasVazias({"farmaciapopular"});
    const struct
    {
        const char* caso;
        const char* empresa;
        const char* status;
        const char* cancelamento;
        bool notaComONumero;
        const char* nf;
        const char* contador;
    } casos[] = {
        {"confirmada", "LOJA", "Aguardando Fechamento", "", false, "000047", "41"},
        {"recebimento confirmado", "LOJA", "Venda Fechada", "", false, "000047", "41"},
        {"estornada", "LOJA", "Aguardando Fechamento", "99", false, "000042", "42"},
        {"so pre-autorizada", "LOJA", "Pré-Autorizado", "", false, "000042", "42"},
        {"de outra empresa", "OUTRA", "Aguardando Fechamento", "", false, "000042", "42"},
        {"numero ja numa nota", "LOJA", "Aguardando Fechamento", "", true, "000042", "42"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString numero = "VN4" + QString::number(n++);
        db->exec("update contador set NumNotaFiscalConsumidorEletronica=41");
        db->exec("delete from danfe");
        db->exec("delete from farmaciapopular");
        if (c.notaComONumero)
            db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe) values "
                     "('LOJA','VN-OUTRA','00000047','NFC')");
        // Two medicines of one request, as the confirmation leaves them.
        for (const char* barras : {"7891111111111", "7892222222222"})
            db->exec(
                QString("insert into farmaciapopular (empresa,numero,maquina,codigofornecedor,status,"
                        "codigoautsus,codigocansus,cupomfiscal) values ('%1','%2','a0','%3','%4','123456',"
                        "'%5','000047')")
                    .arg(c.empresa, numero, barras, QString::fromUtf8(c.status), c.cancelamento));
        DocumentoNFCe doc = venda(numero);
        NumerarEmissaoNFCe(doc);
        EXPECT_EQ(doc.NumeroNF, QString(c.nf));
        EXPECT_EQ(value("select concat_ws('|',v.nf,v.modelo,v.tiponota,r.nf) from venda v join recpag r on "
                        "r.documento=concat(v.numero,'-1') where v.numero='" +
                        numero + "'"),
                  QString(c.nf) + "|65|E|" + c.nf);
        EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), QString(c.contador));
    }
}

// The numbering takes the company's lock the note's row is stored under: from its answer to the end
// of the unit no other workstation takes it, and the unit stores the row without asking it again. The
// numbering of a movement that is not there locks nothing, so the row's writing asks the lock.
TEST_F(PreparoEmissaoNfceTest, NumeracaoTravaAEmpresaAteOFimDaUnidade)
{
    const std::unique_ptr<Connection> outra = db->connect();
    outra->execute("set session innodb_lock_wait_timeout=1");
    const auto outraTrava = [&outra] {
        outra->beginTransaction();
        bool travou = true;
        try {
            outra->query("select recno from empresa where descricao='LOJA' for update");
        } catch (const SqlError&) {
            travou = false;
        }
        outra->rollbackTransaction();
        return travou;
    };
    Connection& rede = QvDbGlobal().Rede;
    const auto selecoes = [&rede] {
        return rede.query("show session status like 'Com_select'").rows[0][1].value_or(QString()).toInt();
    };
    for (const bool presente : {true, false}) {
        SCOPED_TRACE(presente ? "movement there" : "movement not there");
        DocumentoNFCe doc = venda(presente ? "VN30" : "VN31");
        if (!presente)
            db->exec("delete from venda where numero='VN31'");
        RunInTransaction(rede, [&] {
            NumerarEmissaoNFCe(doc);
            // The numbering's update runs while the caller goes on: the lock is the unit's once
            // its answer is in.
            rede.settle();
            EXPECT_NE(outraTrava(), presente);
            const int antes = selecoes();
            TravarEmpresaDanfe(rede, "LOJA");
            EXPECT_EQ(selecoes() - antes, presente ? 0 : 1);
            EXPECT_FALSE(outraTrava());
        });
        EXPECT_TRUE(outraTrava());
    }
}
