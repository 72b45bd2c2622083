#include "nfce_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/pre_validacao.h"
#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"
#include "platform/ui/progress_service.h"

#include <QDateTime>

namespace {

class PreValidacaoTest : public NfceTest
{
protected:
    // The open problems, "code:record identification" in order.
    QString abertos()
    {
        return value("select ifnull(group_concat(concat(id_erro,':',substring_index(detalheerro,'\\r',1)) "
                     "order by id_erro,recno separator ' '),'') from sysint where datahorasolucao is null");
    }
};

} // namespace

TEST_F(PreValidacaoTest, ProdutosRegistradosEResolvidos)
{
    db->exec("insert into estoque (empresa,codigo,ativo,tipoproduto,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','A','S','produto','','','01','01'),"
             "('LOJA','B','S','produto','000','21069090','',''),"
             "('LOJA','C','N','produto','','','','')," // inactive: never checked
             "('FILIAL','D','S','produto','000','','01','01')");
    PreValidarEmissaoFiscal("3", "LOJA");
    EXPECT_EQ(abertos(), "3:código interno[LOJA A]") << "only that check, only that company";
    PreValidarEmissaoFiscal("", "");
    EXPECT_EQ(abertos(), "1:Código interno [LOJA A] 3:código interno[LOJA A] 3:código interno[FILIAL D] "
                         "4:código interno[LOJA B] 5:código interno[LOJA B]");
    EXPECT_EQ(
        value("select concat_ws('|',empresa,descricaotela,SysTipMsg,indentidademaquina<>'') from sysint "
              "where id_erro=3 order by recno limit 1"),
        "LOJA|Estoque|Crítico|1");
    // The same offender again registers nothing new; mended records are stamped solved.
    db->exec("update estoque set ncm='21069090' where codigo='A'");
    db->exec("update estoque set piscst='01' where codigo='B'");
    PreValidarEmissaoFiscal("4", "");
    PreValidarEmissaoFiscal("3", "");
    EXPECT_EQ(abertos(), "1:Código interno [LOJA A] 3:código interno[FILIAL D] 5:código interno[LOJA B]");
    EXPECT_EQ(count("select count(*) from sysint"), 5);
    EXPECT_EQ(count("select count(*) from sysint where id_erro=3 and datahorasolucao is not null"), 1);
    db->exec("update estoque set tributaria='000'");
    PreValidarEmissaoFiscal("1", "LOJA");
    EXPECT_EQ(count("select count(*) from sysint where id_erro=1 and datahorasolucao is null"), 0);
}

TEST_F(PreValidacaoTest, MovimentosComNota)
{
    db->exec("insert into natureza (codigo,contanaliticacontabil) values ('5102',''),('1102','1.1')");
    db->exec("insert into venda (empresa,numero,tipo,nf,natureza,modelo,serie) values "
             "('LOJA','CP1','2','10','5102','55','1'),"  // a purchase with an outgoing CFOP
             "('LOJA','VN1','1','11','5102','65','1'),"  // a sale with the same: right
             "('LOJA','VN2','1','12','','',''),"         // no CFOP, model or series
             "('LOJA','VN3','1','','','',''),"           // no NF: not checked
             "('LOJA','VN4','1','13','5405','65','1')"); // a CFOP the table lacks
    PreValidarEmissaoFiscal("", "LOJA");
    EXPECT_EQ(abertos(),
              "6:[LOJA VN2] 7:[LOJA CP1] 10:[LOJA VN4] 11:[LOJA 5102] 12:[LOJA VN2] 13:[LOJA VN2]");
    PreValidarEmissaoFiscal("", "LOJA");
    EXPECT_EQ(count("select count(*) from sysint"), 6) << "registered once";
    db->exec("update natureza set contanaliticacontabil='3.1'");
    db->exec("update venda set natureza='1102' where numero='CP1'");
    PreValidarEmissaoFiscal("7", "");
    PreValidarEmissaoFiscal("11", "");
    EXPECT_EQ(abertos(), "6:[LOJA VN2] 10:[LOJA VN4] 12:[LOJA VN2] 13:[LOJA VN2]");
}

// Issuing at the screen, each check shows its step and every record read moves the bar on; under
// the menu's batch resend the checks run without a window.
TEST_F(PreValidacaoTest, ProgressoAvancaPorRegistroSoForaDoReenvioEmLote)
{
    db->exec("insert into estoque (empresa,codigo,ativo,tipoproduto,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','A','S','produto','000','','01','01'),('LOJA','B','S','produto','000','','01','01')");
    struct Interativa
    {
        Interativa() { ContextoNFCeGlobal().EmissaoInterativa = true; }
        ~Interativa() { ContextoNFCeGlobal().EmissaoInterativa = false; }
    } interativa;
    {
        ScopedScriptedProgress progresso;
        PreValidarEmissaoFiscal("3", "LOJA");
        int avancos = 0;
        for (const auto& r : progresso->reports)
            if (r.kind == "show" && r.text == "Verificando NCM" && r.number == 2)
                ++avancos;
        EXPECT_EQ(avancos, 2) << "one step per product read";
        ASSERT_FALSE(progresso->reports.empty());
        EXPECT_EQ(progresso->reports.front().text, "Validação para emissão fiscal");
        EXPECT_EQ(progresso->reports.back().text, "fechar");
    }
    {
        BloqueioReenvioNFCe lote;
        ScopedScriptedProgress progresso;
        db->exec("update estoque set ncm='21069090' where codigo='A'");
        PreValidarEmissaoFiscal("3", "LOJA");
        EXPECT_TRUE(progresso->reports.empty());
    }
    EXPECT_EQ(abertos(), "3:código interno[LOJA B]");
}

// A check whose statement the server refuses (here a CFOP table this installation lost) is logged
// and passed over: the checks after it still run, and its open problems are not taken for solved.
TEST_F(PreValidacaoTest, VerificacaoRecusadaNaoParaAsSeguintes)
{
    db->exec("insert into venda (empresa,numero,tipo,nf,natureza,modelo,serie) values "
             "('LOJA','VN1','1','11','5405','','')");
    PreValidarEmissaoFiscal("10", "LOJA");
    ASSERT_EQ(abertos(), "10:[LOJA VN1]");
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    db->exec("drop table natureza");
    PreValidarEmissaoFiscal("", "LOJA");
    EXPECT_EQ(abertos(), "10:[LOJA VN1] 12:[LOJA VN1] 13:[LOJA VN1]");
    EXPECT_EQ(count("select count(*) from " + log + " where operacao='Pré Validação'"), 2)
        << "the refused checks 10 and 11 logged";
}

// A problem is registered and found solved at the database server's moment, the clock every
// workstation shares (in this machine's time).
TEST_F(PreValidacaoTest, ProblemaDatadoPeloRelogioDoServidor)
{
    db->exec("insert into estoque (empresa,codigo,ativo,tipoproduto,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','A','S','produto','000','','01','01')");
    const struct
    {
        qint64 instante;
        const char* coluna;
        const char* mudanca;
    } passos[] = {
        {1583298367, "datahora", ""},                                         // 04/03/2020 05:06:07 UTC
        {1583384767, "datahorasolucao", "update estoque set ncm='21069090'"}, // a day later
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.coluna);
        if (*p.mudanca)
            db->exec(p.mudanca);
        QvDbGlobal().Rede.execute("set timestamp=" + QString::number(p.instante));
        PreValidarEmissaoFiscal("3", "LOJA");
        QvDbGlobal().Rede.execute("set timestamp=default");
        EXPECT_EQ(value(QString("select date_format(%1,'%Y-%m-%d %H:%i:%s') from sysint").arg(p.coluna)),
                  QDateTime::fromSecsSinceEpoch(p.instante).toLocalTime().toString("yyyy-MM-dd hh:mm:ss"));
    }
}
