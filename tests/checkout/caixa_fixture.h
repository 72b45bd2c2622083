#pragma once

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/entrada_caixa.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/documents/documentos_fixture.h"
#include "core/documents/movement_writers.h"
#include "platform/sql/connection.h"

#include <memory>

// The supervisor's release of the tests: records what was asked and answers `resposta`.
struct LiberacaoCaixaTeste : GanchosNegocio
{
    QStringList pedidos;
    bool resposta = false;
    bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe) override
    {
        pedidos << titulo + "|" + chave + "|" + detalhe;
        return resposta;
    }
    // The salesperson lookup: the list its condition gives on the server, and the one the case
    // picks when it is offered.
    QStringList vendedoresOferecidos;
    QString vendedorEscolhido;
    QString EscolherVendedor(const QString&, const QString& condicao, const ControlRef&) override
    {
        vendedoresOferecidos.clear();
        for (const auto& linha : ConexaoCaixaRede()->query("select nome from vendedor " + condicao).rows)
            vendedoresOferecidos << linha.at(0).value_or(QString());
        vendedoresOferecidos.sort();
        return vendedoresOferecidos.contains(vendedorEscolhido) ? vendedorEscolhido : QString();
    }
};

// The reference of the entry benchmarks: the movement writer storing `n` items of P1 and P2 as one
// sale of LOJA.
inline void GravarMovimentoDeReferencia(int n)
{
    CabecalhoMovimento cabecalho;
    cabecalho.tabela = "venda";
    cabecalho.empresa = "LOJA";
    cabecalho.cliente = "CONSUMIDOR";
    cabecalho.tipo = "1";
    cabecalho.contador = "VN";
    std::vector<ItemMovimento> movimento;
    for (int i = 0; i < n; ++i) {
        ItemMovimento item;
        item.Empresa = "LOJA";
        item.Codigo = i % 2 ? "P1" : "P2";
        item.Tipo = "1";
        item.Qtde = "1";
        item.PrecoVenda = i % 2 ? "5" : "7";
        item.Total = item.PrecoVenda;
        movimento.push_back(item);
    }
    GravarMovimento(cabecalho, "vendadet", "S", movimento);
}

// A cash desk of machine "a0" over the private server: the checkout tables of the machine, the
// products P1 (10 in stock at 5,00) and P2 (10 at 7,00) of LOJA, the salesperson "JOAO", and the
// module with its entry field.
class CaixaTest : public DocumentosTest
{
protected:
    bool scratch() const override { return true; }
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"itbalcaoa0", "cfbalcaoa0", "configgrla0", "transito", "ittrans", "serie", "seriecp",
                 "grademovimento", "grade", "validade", "kit", "estoquereferencia", "formapag", "cfblob",
                 "unidade", "grupo", "subgrupo", "dolar"});
        for (const char* t : {"itbalcaoa0", "cfbalcaoa0", "transito", "ittrans", "serie", "seriecp",
                              "formapag", "cfblob", "kit", "validade"})
            db->exec(QString("delete from ") + t);
        db->exec(
            "create table if not exists " + db->name() +
            "tmp.tempseriala0 (recno int auto_increment primary key, codigofornecedor varchar(22), codigo "
            "varchar(11), descricao varchar(65), unidade varchar(3), lancado varchar(1), qtde int, registro "
            "int, "
            "empresa varchar(15), numero varchar(15))");
        db->exec("delete from " + db->name() + "tmp.tempseriala0");
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','JOAO',0)");
        NomearTabelasConfiguracao();
        produto("P1", 10, ",precovenda,precocompra", ",5,5");
        produto("P2", 10, ",precovenda,precocompra", ",7,7");
        novoCaixa();
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& m : mensagens->shown)
                ADD_FAILURE() << "mensagem: " << m.text.toStdString();
        entrada.reset();
        caixa.reset();
        for (auto it = antigos_.rbegin(); it != antigos_.rend(); ++it)
            Settings().set(it->first, it->second);
        DocumentosTest::TearDown();
    }
    void novoCaixa()
    {
        entrada.reset();
        caixa.reset();
        caixa = std::make_unique<TCaixaDb>();
        caixa->venda.empresa = "LOJA";
        caixa->venda.cliente = "CONSUMIDOR";
        caixa->venda.vendedor = "JOAO";
        caixa->AbrirItens();
        entrada = std::make_unique<TEntradaCaixa>(*caixa);
    }
    // An item row posted through the module's dataset, as the grid and the captures do.
    void linha(const QString& codigo, double qtde, double preco, double desconto = 0, double acrescimo = 0,
               const QString& tipo = "C")
    {
        Dataset& d = caixa->BalcaoMaq;
        d.append();
        d.fieldByName("codigo").setRaw(codigo);
        d.fieldByName("descricao").setRaw("PRODUTO " + codigo);
        d.fieldByName("empresa").setRaw(QStringLiteral("LOJA"));
        d.fieldByName("tipo").setRaw(tipo);
        d.fieldByName("qtde").setAsFloat(qtde);
        d.fieldByName("precovenda").setAsFloat(preco);
        d.fieldByName("vldesconto").setAsFloat(desconto);
        d.fieldByName("VLACRESCIMO").setAsFloat(acrescimo);
        d.post();
    }
    void opcaoRede(const QString& nome)
    {
        db->exec("insert into cfblob (nome,status) values ('" + nome + "','T')");
    }
    QString itens(const QString& colunas)
    {
        return value("select group_concat(concat_ws(':'," + colunas +
                     ") order by recno separator ' ') from itbalcaoa0");
    }

    // A column of this workstation's settings row, which the counter and the cash desk read when
    // they open.
    void ajusteMaquina(const QString& coluna, const QString& valor)
    {
        db->exec("insert into configgrla0 (CaixaCliente) select '' from dual where not exists (select 1 from "
                 "configgrla0)");
        db->exec("update configgrla0 set " + coluna + "='" + valor + "'");
    }

    // A value of the shop's settings for one case.
    void ajuste(const QString& nome, const QVariant& valor)
    {
        antigos_.emplace_back(nome, Settings().value(nome));
        Settings().set(nome, valor);
    }

    std::unique_ptr<TCaixaDb> caixa;
    std::unique_ptr<TEntradaCaixa> entrada;

private:
    std::vector<std::pair<QString, QVariant>> antigos_;
};
