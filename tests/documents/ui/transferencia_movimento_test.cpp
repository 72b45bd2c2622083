#include "movimento_fixture.h"

#include "documents/transferencia_movimento.h"
#include "platform/sql/fault_injection.h"

#include <gtest/gtest.h>

namespace {

// A movement of LOJA (P1 2 x 5, P2 1 x 7, and a deleted item) to be transferred to FILIAL,
// which has both products; the customer FULANO and the supplier DISTRIBUIDORA are registered.
class TransferenciaMovimentoTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"gradedesc1", "gradedesc2"});
        db->exec("insert into cliente (fantasia) values ('FULANO')");
        db->exec("insert into fornec (fantasia) values ('DISTRIBUIDORA')");
        db->exec("update estoque set precocusto=4,customedio=0 where codigo='P1'");
        db->exec("update estoque set precocusto=6,customedio=6.5 where codigo='P2'");
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,customedio) "
                 "values "
                 "('FILIAL','P1','PRODUTO P1','UN','S','Produto',1,2),"
                 "('FILIAL','P2','PRODUTO P2','UN','S','Produto',0,0)");
    }
    QString movimento(const QString& tipo, const QString& numero, const QString& observacao = {})
    {
        db->exec("insert into venda (empresa,numero,tipo,cliente,vendedor,nf,data,total,observacao) values "
                 "('LOJA','" +
                 numero + "','" + tipo + "','FULANO','BIA','123','2026-12-01',17,'" + observacao + "')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total,"
                 "codigofornecedor) values ('LOJA','" +
                 numero + "','" + tipo + "','P1','PRODUTO P1',2,5,10,''),('LOJA','" + numero + "','" + tipo +
                 "','P2','PRODUTO P2',1,7,7,'FORN-9'),('LOJA','" + numero +
                 "','R','P2','PRODUTO P2',5,7,35,'')");
        return value("select recno from venda where numero='" + numero + "'");
    }
    PedidoTransferencia pedido(const QString& tipoNome, const QString& recno)
    {
        PedidoTransferencia p;
        p.tipoNome = tipoNome;
        p.recno = recno;
        p.cliente = "FULANO";
        p.natureza = "5152";
        p.operador = "ANA";
        p.maquina = "a0";
        if (TransferenciaDeEntrada(tipoNome)) {
            p.empresaDestino = "LOJA";
            p.empresaEntrada = "FILIAL";
            p.fornecedor = "DISTRIBUIDORA";
        } else {
            p.empresaDestino = "FILIAL";
        }
        return p;
    }
    QString itens(const QString& numero)
    {
        return value(
            "select group_concat(concat(empresa,':',codigo,':',cast(qtde as double),':',tipo) order by "
            "codigo) from vendadet where numero='" +
            numero + "'");
    }
    QString estado()
    {
        return value(
            "select concat((select count(*) from venda),'/',(select count(*) from vendadet),'/',"
            "(select group_concat(concat(empresa,codigo,saldo+0,'/',customedio+0)) from estoque),'/',"
            "(select group_concat(concat(coalesce(placa,''),coalesce(observacao,''))) from venda),'/',"
            "(select count(*) from grademovimento),(select count(*) from seriecp),"
            "(select count(*) from serie))");
    }
};

// An internal exit sent to FILIAL: one internal entry there with the customer, the nf and the
// CFOP, its items (not the deleted one) in FILIAL's stock, FILIAL's costs from LOJA's, the
// serial numbers and grid rows along, and both documents naming each other.
TEST_F(TransferenciaMovimentoTest, ExitBecomesAnEntryOfTheDestination)
{
    const QString recno = movimento("5", "SI-00000001/a0", "saiu para a filial");
    const QString item = value("select recno from vendadet where codigo='P1' and tipo='5'");
    db->exec(
        "insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','SI-00000001/a0','P1','S1')");
    db->exec("insert into seriecp (empresa,codigo,codigobarra) values ('LOJA','P2','FORN-9')");
    db->exec("insert into gradedesc1 (gradedesc1) values ('AZUL')");
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) values "
             "((select recno from estoque where codigo='P1' and empresa='LOJA'),1,7),"
             "((select recno from estoque where codigo='P1' and empresa='FILIAL'),1,null)");
    db->exec("insert into grademovimento (empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) values "
             "('LOJA','SI-00000001/a0','P1','" +
             item + "',(select min(recno) from grade),'5',2)");
    PedidoTransferencia p = pedido("Saída Interna", recno);
    ASSERT_EQ(RecusaTransferencia(p).mensagem, QString());
    NumerosTransferencia(p, "LOJA");
    ASSERT_TRUE(p.numero.startsWith("EI-")) << p.numero.toStdString();
    const ResultadoTransferenciaMovimento r = TransferirMovimento(p);
    ASSERT_TRUE(r.transferido) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem,
              "Transferência Efetivada com Sucesso entrada interna gerada com número (" + p.numero + ")");
    EXPECT_EQ(value("select concat(empresa,'|',tipo,'|',cliente,'|',nf,'|',placa,'|',natureza,'|',data,'|',"
                    "cast(total as double),'|',operador) from venda where numero='" +
                    p.numero + "'"),
              "FILIAL|4|FULANO|123|SI-00000001/a0|5152|2026-12-01|17|ANA");
    EXPECT_TRUE(value("select observacao from venda where numero='" + p.numero + "'")
                    .startsWith("Transferido de [LOJA SI-00000001/a0] em "));
    EXPECT_EQ(itens(p.numero), "FILIAL:P1:2:4,FILIAL:P2:1:4");
    EXPECT_EQ(saldo("P1", "FILIAL"), 3);
    EXPECT_EQ(saldo("P2", "FILIAL"), 1);
    EXPECT_EQ(saldo("P1"), 10) << "the exit had already taken LOJA's";
    // P1: LOJA has no average cost, so FILIAL's becomes the mean of LOJA's cost and its own.
    EXPECT_EQ(value("select group_concat(concat(codigo,':',cast(precocusto as double),':',cast(customedio as "
                    "double),':',validade=curdate()) "
                    "order by codigo) from estoque where empresa='FILIAL'"),
              "P1:4:3:1,P2:6:6.5:1");
    const QString observacao = value("select observacao from venda where recno=" + recno);
    EXPECT_TRUE(observacao.startsWith("saiu para a filial\r\nTransferido Para [FILIAL " + p.numero + "] em "))
        << observacao.toStdString();
    EXPECT_EQ(value("select placa from venda where recno=" + recno), p.numero);
    EXPECT_EQ(
        value("select group_concat(concat(empresa,codigobarra,numero) order by codigobarra) from seriecp "
              "where empresa='FILIAL'"),
        "FILIALFORN-9" + p.numero + ",FILIALS1" + p.numero);
    EXPECT_EQ(count("select count(*) from serie where empresa='FILIAL'"), 2);
    EXPECT_EQ(value("select concat(empresa,'|',id_grade,'|',tipo,'|',cast(qtde as "
                    "double),'|',id_vendadet=(select recno from "
                    "vendadet where numero='" +
                    p.numero + "' and codigo='P1')) from grademovimento where numero='" + p.numero + "'"),
              "FILIAL|" + value("select max(recno) from grade") + "|4|2|1");

    // A second transfer of the same movement is refused, and nothing changes.
    const QString antes = estado();
    PedidoTransferencia outra = pedido("Saída Interna", recno);
    NumerosTransferencia(outra, "LOJA");
    EXPECT_EQ(TransferirMovimento(outra).mensagem,
              "ANA, este movimento já esta vinculado a outro movimento = " + p.numero + " !!!");
    EXPECT_EQ(estado(), antes);
}

// A purchase's goods are still in LOJA: an internal exit there and an internal entry in the
// receiving company, with the supplier as its customer; both balances move.
TEST_F(TransferenciaMovimentoTest, EntryBecomesAnExitHereAndAnEntryThere)
{
    const QString recno = movimento("2", "CP-00000001/a0");
    PedidoTransferencia p = pedido("Compra", recno);
    ASSERT_EQ(RecusaTransferencia(p).mensagem, QString());
    NumerosTransferencia(p, "LOJA");
    const ResultadoTransferenciaMovimento r = TransferirMovimento(p);
    ASSERT_TRUE(r.transferido) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem,
              "Transferência Efetivada com Sucesso Saída Interna Gerada com Número (" + p.numero + ")");
    EXPECT_TRUE(p.numero.startsWith("SI-"));
    EXPECT_EQ(
        value("select concat(empresa,'|',tipo,'|',cliente,'|',coalesce(nf,'')) from venda where numero='" +
              p.numero + "'"),
        "LOJA|5|FULANO|");
    EXPECT_EQ(value("select concat(empresa,'|',tipo,'|',cliente) from venda where numero='" +
                    p.numeroEntrada + "'"),
              "FILIAL|4|DISTRIBUIDORA");
    EXPECT_EQ(itens(p.numero), "LOJA:P1:2:5,LOJA:P2:1:5");
    EXPECT_EQ(itens(p.numeroEntrada), "FILIAL:P1:2:4,FILIAL:P2:1:4");
    EXPECT_EQ(saldo("P1"), 8);
    EXPECT_EQ(saldo("P1", "FILIAL"), 3);
    EXPECT_EQ(value("select concat(cast(coalesce(precocusto,0) as double),'/',cast(customedio as double)) "
                    "from estoque where empresa='FILIAL' and "
                    "codigo='P1'"),
              "0/2")
        << "no costs travel with an entry type";
}

// The destination's average cost after an exit is transferred: the origin's when it has one;
// without it, the mean of the origin's cost price and the destination's own, or the origin's
// cost price alone when the destination has none either (never half of it).
TEST_F(TransferenciaMovimentoTest, DestinationAverageCostFollowsTheOrigin)
{
    const struct
    {
        double medioOrigem, medioDestino, depois; // P1's cost price at LOJA is 4
    } casos[] = {{0, 2, 3}, {0, 0, 4}, {5, 0, 5}, {5, 2, 5}};
    int n = 11;
    for (const auto& c : casos) {
        db->exec("update estoque set customedio=" + QString::number(c.medioOrigem) +
                 " where empresa='LOJA' and codigo='P1'");
        db->exec("update estoque set customedio=" + QString::number(c.medioDestino) +
                 " where empresa='FILIAL' and codigo='P1'");
        const QString recno = movimento("5", "SI-000000" + QString::number(n++) + "/a0");
        PedidoTransferencia p = pedido("Saída Interna", recno);
        NumerosTransferencia(p, "LOJA");
        ASSERT_TRUE(TransferirMovimento(p).transferido);
        EXPECT_EQ(
            value("select cast(customedio as double) from estoque where empresa='FILIAL' and codigo='P1'")
                .toDouble(),
            c.depois)
            << c.medioOrigem << "/" << c.medioDestino;
    }
}

// What the user typed is checked before any number is drawn; what the database lacks is found
// before anything is written; a failure part-way leaves everything as it was.
TEST_F(TransferenciaMovimentoTest, RefusalsAndFailuresLeaveTheMovementAsItWas)
{
    const QString recno = movimento("5", "SI-00000001/a0");
    const struct
    {
        const char* tipo;
        void (*muda)(PedidoTransferencia&);
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"Saída Interna", [](PedidoTransferencia& p) { p.cliente.clear(); },
         "ANA cliente destino não pode ficar em branco.", "EdClienteSaida"},
        {"Saída Interna", [](PedidoTransferencia& p) { p.cliente = "NINGUEM"; },
         "ANA cliente destino não encontrado.", "EdClienteSaida"},
        {"Saída Interna", [](PedidoTransferencia& p) { p.empresaDestino = "loja"; },
         "ANA a Empresa destino não pode ser igual a Empresa Origem.", "CbEmpresaTransfere"},
        {"Saída Interna", [](PedidoTransferencia& p) { p.empresaDestino.clear(); },
         "ANA a Empresa destino não pode ficar Branco.", "CbEmpresaTransfere"},
        {"Entrada Interna", [](PedidoTransferencia& p) { p.fornecedor.clear(); },
         "ANA Fornecedor destino não pode ficar em branco.", "EdFornecedorEntrada"},
        {"Entrada Interna", [](PedidoTransferencia& p) { p.fornecedor = "NINGUEM"; },
         "ANA Fornecedor destino não encontrado.", "EdFornecedorEntrada"},
        {"Entrada Interna", [](PedidoTransferencia& p) { p.empresaEntrada.clear(); },
         "ANA a Empresa Entrada não pode ficar Branco.", "CbEmpresaEntrada"},
    };
    for (const auto& caso : casos) {
        PedidoTransferencia p = pedido(QString::fromUtf8(caso.tipo), recno);
        caso.muda(p);
        const ResultadoTransferenciaMovimento r = RecusaTransferencia(p);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(r.foco, caso.foco) << caso.mensagem;
    }

    const QString antes = estado();
    // A product the destination lacks, then a grid cell it lacks (which also closes the dialog).
    db->exec("update estoque set empresa='OUTRA' where empresa='FILIAL' and codigo='P2'");
    PedidoTransferencia p = pedido("Saída Interna", recno);
    NumerosTransferencia(p, "LOJA");
    const ResultadoTransferenciaMovimento semProduto = TransferirMovimento(p);
    EXPECT_EQ(semProduto.mensagem, "O Produto de Código=P2 não existe para a Empresa FILIAL");
    EXPECT_EQ(semProduto.titulo + "|" + semProduto.tipo, "Atenção !!!|OK");
    db->exec("update estoque set empresa='FILIAL' where empresa='OUTRA'");
    db->exec("insert into gradedesc1 (gradedesc1) values ('AZUL')");
    db->exec("insert into gradedesc2 (gradedesc2) values ('G')");
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) values "
             "((select recno from estoque where codigo='P1' and empresa='LOJA'),1,1)");
    db->exec(
        "insert into grademovimento (empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) values "
        "('LOJA','SI-00000001/a0','P1',(select recno from vendadet where codigo='P1'),(select max(recno) "
        "from grade),'5',2)");
    const QString comGrade = estado();
    const ResultadoTransferenciaMovimento semCelula = TransferirMovimento(p);
    EXPECT_TRUE(semCelula.fechar);
    EXPECT_EQ(semCelula.titulo + "|" + semCelula.tipo, "Atenção|OK");
    EXPECT_EQ(semCelula.mensagem,
              "ANA, não foi encontrado a grade referente a  empresa destino [FILIAL] produto "
              "[P1] Descrição 1 - configure [AZUL] Descrição 2 - configure [G] não será "
              "possível continuar com a transferência até ser resolvido esse problema !!!!");
    EXPECT_EQ(estado(), comGrade);
    db->exec("delete from grademovimento");
    EXPECT_EQ(estado(), antes);

    // The server fails the last item's cost: nothing of the transfer stays, stock included.
    FaultInjection::add({"update estoque set validade", "Table 'estoque' is marked as crashed", 1194});
    EXPECT_THROW(TransferirMovimento(p), SqlError);
    FaultInjection::clear();
    EXPECT_EQ(estado(), antes);
}

// The shop's four transfer pairs, as the settings row holds them when the dialog reads it: the
// first with a CFOP for the origin and destination wins; names compare without case.
TEST_F(TransferenciaMovimentoTest, CfopComesFromTheFirstPairWithOne)
{
    tabelas({"configgeral"});
    db->exec("update configgeral set TrEmpOri1='LOJA',TrEmpDes1='FILIAL',TrNat1='',"
             "TrEmpOri2='loja',TrEmpDes2='filial',TrNat2='5152',TrEmpOri3='LOJA',TrEmpDes3='FILIAL',"
             "TrNat3='5409',TrEmpOri4='FILIAL',TrEmpDes4='LOJA',TrNat4='1152'");
    struct Caso
    {
        const char *origem, *destino, *cfop;
    };
    const ParesTransferencia pares = LerParesTransferencia();
    for (const Caso& c :
         {Caso{"LOJA", "FILIAL", "5152"}, Caso{"FILIAL", "LOJA", "1152"}, Caso{"Filial", "Loja", "1152"},
          Caso{"LOJA", "OUTRA", ""}, Caso{"OUTRA", "LOJA", ""}})
        EXPECT_EQ(NaturezaTransferencia(pares, c.origem, c.destino), c.cfop)
            << c.origem << " -> " << c.destino;

    // A pair changed on the configuration screen counts at the next opening, with no new login.
    db->exec("update configgeral set TrNat2='6152'");
    EXPECT_EQ(NaturezaTransferencia(LerParesTransferencia(), "LOJA", "FILIAL"), "6152");
    // No settings row: no pair, the CFOP is typed.
    db->exec("delete from configgeral");
    EXPECT_EQ(NaturezaTransferencia(LerParesTransferencia(), "FILIAL", "LOJA"), QString());
}

} // namespace
