#pragma once

#include "core/config/settings.h"
#include "core/documents/documentos_fixture.h"
#include "core/session/company_lists.h"
#include "core/session/familias_modulos.h"
#include "core/session/variaveis_estado.h"
#include "documents/estoque_arq.h"
#include "documents/liberacao_movimento.h"

// A sale screen's data module over the private server: the document tables, a product with a
// balance, the units and the user "ANA" of "LOJA" with the rights a test gives.
class MovimentoTest : public DocumentosTest
{
protected:
    bool scratch() const override { return true; } // the companies the user sees are a work table
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"recpag", "unidade", "natureza", "revenda", "fornec", "validade", "danfe", "caixa",
                 "seriecp", "serievn", "serie", "grademovimento", "estoqueunidade", "grade", "kit", "cfblob",
                 "ipi", "configfiscal", "formapag"});
        db->exec("delete from unidade");
        db->exec("delete from cfblob");
        db->exec("insert into unidade (descricao) values ('UN')");
        produto("P1", 10, ",precovenda,precocompra", ",5,5");
        produto("P2", 10, ",precovenda,precocompra", ",7,7");
        // The company the user sees is LOJA. (The customers most cases name are not registered:
        // a save asks, is answered "NAO" and goes on.)
        tabelas({"visiemp", "clipot"});
        db->exec("delete from visiemp");
        db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA')");
        MontarEmpresasVisiveis();
        EmpresaLocal = "LOJA";
        EstadoVariaveis().ListaDireitos = {"vendaretroativoalterar", "osretroativoalterar",
                                           "movimentoexcluiritem", "vendaexcluir"};
        // The pharmacy's module, as the program names it at start-up, among the module families.
        moduloAnterior_ = EstadoVariaveis().NomeModulo;
        comerciaisAnteriores_ = ModulosComerciais;
        EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra";
        DefinirFamiliasModulos();
        arq = std::make_unique<TEstoqueArq>();
        arq->ChaveExcluir = "VendaExcluir";
        tipo("Venda", "1", "venda", "vendadet");
    }
    void TearDown() override
    {
        // A failed case shows what the rules said.
        if (HasFailure())
            for (const auto& m : mensagens->shown)
                ADD_FAILURE() << "mensagem: " << m.text.toStdString();
        arq.reset();
        // The next item's salesperson follows the last item typed in the session: a case starts
        // with none.
        TEstoqueArq::VendedorUltimoItem().clear();
        InstalarLiberacaoMovimento({});
        EstadoVariaveis().NomeModulo = moduloAnterior_;
        ModulosComerciais = comerciaisAnteriores_;
        DocumentosTest::TearDown();
    }
    QString moduloAnterior_, comerciaisAnteriores_;
    void tipo(const QString& nome, const QString& codigo, const QString& cabecalho, const QString& itens)
    {
        arq->form.tipoNome = nome;
        arq->TipoAtual = codigo;
        arq->TabelaMovimento = cabecalho;
        arq->TabelaDetalhe = itens;
        arq->DefinirDetalhe(itens == "osdet");
        arq->AbrirMovimento("select * from " + cabecalho + " where tipo='" + codigo + "' order by recno");
    }
    // A new header saved through the dataset, as "Incluir" and "Salvar" do.
    QString novoDocumento(const QString& cliente = "CONSUMIDOR")
    {
        arq->Venda.append();
        arq->Venda.fieldByName("cliente").setRaw(cliente);
        arq->Venda.post();
        return arq->Venda.fieldByName("Numero").asString();
    }
    // An item typed as the grid does: code, quantity, then posted.
    void item(const QString& codigo, const QString& qtde)
    {
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString(codigo);
        arq->Detalhe().fieldByName("qtde").setAsString(qtde);
        arq->Detalhe().post();
    }
    // A network option switched on, as the settings screen stores it.
    void opcao(const QString& nome)
    {
        db->exec("insert into cfblob (nome,status) values ('" + nome + "','T')");
    }
    std::unique_ptr<TEstoqueArq> arq;
};

// A value of the shop's general settings for one case, the old one back after it.
class ConfigGeralTemporaria
{
public:
    ConfigGeralTemporaria(const QString& nome, const QVariant& valor)
        : nome_(nome), antigo_(Settings().value(nome))
    {
        Settings().set(nome, valor);
    }
    ~ConfigGeralTemporaria() { Settings().set(nome_, antigo_); }

private:
    QString nome_;
    QVariant antigo_;
};
