#pragma once

#include "finance/campos_lancamento.h"
#include "finance/tela_contas.h"
#include "finance/ui/arq_pr.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <QDate>

// The screen as the entry rules see it, from plain values: what a test sets is what the rules
// read, and what the rules ask of the screen is recorded.
class TelaTeste : public TelaContas
{
public:
    QString tipoTela = "1";
    bool lista = true, conciliado = true, alterar = true, excluir = true, incluir = true, grade = true;
    bool semLote = false, filtro = false, rateio = false;
    QString filtroCondicao;
    QStringList focos, avisos;
    int eventos = 0, atualizacoes = 0, cancelamentos = 0;
    QString status0, status3;
    QString dicaRateio, dicaDistribuir;
    bool verDocumento = false;

    QString tipo() const override { return tipoTela; }
    bool listaHabilitada() const override { return lista; }
    bool conciliadoHabilitado() const override { return conciliado; }
    bool alterarHabilitado() const override { return alterar; }
    bool excluirHabilitado() const override { return excluir; }
    bool incluirDisponivel() const override { return incluir; }
    bool gradeDisponivel() const override { return grade; }
    bool diferencaAberta() const override { return false; }
    bool colunaEmpresaVisivel() const override { return true; }
    bool semLoteMarcado() const override { return semLote; }
    void desmarcarSemLote() override { semLote = false; }
    bool filtroAtivo() const override { return filtro; }
    QString condicaoFiltro() const override { return filtroCondicao; }
    QString condicaoLista() const override { return "recpag.tipo=" + tipoTela + filtroCondicao; }
    void acrescentarCondicao(const QString& c) override { filtroCondicao += c; }
    QString rotuloDocumento() const override { return "Chq / Crt / Bol / Banco / Agência"; }
    bool rateioEmUso() const override { return rateio; }
    void focar(const QString& alvo) override { focos << alvo; }
    void status(int painel, const QString& texto) override { (painel == 0 ? status0 : status3) = texto; }
    void dicasEntrada(const QString& rateio, const QString& distribuir, bool documentoFtp) override
    {
        dicaRateio = rateio;
        dicaDistribuir = distribuir;
        verDocumento = documentoFtp;
    }
    void contarEventos(int delta) override { eventos += delta; }
    void abrirDiferenca(double) override { avisos << "diferenca"; }
    void cancelarEdicao() override { ++cancelamentos; }
    void atualizarLista() override { ++atualizacoes; }
    void localizar(const QString&) override {}
    void minimizar() override {}
    void maximizar() override {}
};

// The tables of the entries and their registries, a logged-in user of the company "LOJA" with
// every right of the payables, and today fixed on a Wednesday of June.
class FinanceiroTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    QString hint() const override { return "f"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"recpag", "hstconta", "conta", "formapag", "ccustop", "ccustos", "prisec", "rateio",
                       "cliente", "fornec", "vendedor", "revenda", "indica", "os", "venda", "producao",
                       "configpramvex", "impressaotipo", "atividad"});
        tabelas({"postagem", "contador"});
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        EmpresaPadrao = "LOJA";
        EstadoVariaveis().EmpresaVisivel = {"LOJA", "FILIAL"};
        EstadoVariaveis().NomeModulo = "Financeiro";
        EstadoVariaveis().ListaDireitos = {
            "cprverpagar",       "cprverreceber",       "cprverpago",          "cprverrecebido",
            "cprverperdido",     "cprvercomissaopagar", "cprvercomissaopagas", "cprincluirpagar",
            "cpralterarpagar",   "cprexcluirpagar",     "cprincluirreceber",   "cpralterarreceber",
            "cprexcluirreceber", "cprverusuariologado", "cprconciliarpagar",   "cprconciliarreceber"};
        // The month's log table, as the server's date names it.
        NomeTabelaLog = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
        CriarTabelaLog(NomeTabelaLog);
        db->exec("insert into fornec (fantasia,empresa) values ('ACME','LOJA')");
        db->exec("insert into cliente (fantasia,nome,empresa,codigo) values ('MARIA','MARIA DA SILVA "
                 "LTDA','LOJA','15')");
        db->exec("insert into conta (clienteconta,ativa) values ('CAIXA','S')");
        db->exec("insert into formapag (descricao,ativo) values ('DINHEIRO','S')");
    }
    // The entry rules over a test screen, today fixed.
    std::unique_ptr<TArqPr> modulo(TelaTeste& tela)
    {
        auto arq = std::make_unique<TArqPr>(tela);
        arq->hojeFixo = Hoje;
        return arq;
    }
    // Opens the list on the entries of a kind.
    void abrir(TArqPr& arq, const QString& condicao = "true")
    {
        arq.RecPag.setSql("select * from recpag where " + condicao + " order by recno");
        arq.RecPag.open();
    }
    // The receivables' rules over `tela`, the list open on no entry, a new entry posted as it is.
    std::unique_ptr<TArqPr> moduloReceber(TelaTeste& tela)
    {
        tela.tipoTela = "2";
        tela.grade = false;
        auto arq = modulo(tela);
        arq->guardaInclusao = false;
        abrir(*arq, "false");
        return arq;
    }
    // Posts through the rules a new receivable of MARIA at LOJA, due three days on, of 25.
    void incluirReceber(TArqPr& arq, const QString& documento)
    {
        Dataset& ds = arq.RecPag;
        ds.append();
        lancamento::Definir(ds, "tipo", "2");
        lancamento::Definir(ds, "tipolancamento", "NORMAL");
        lancamento::Definir(ds, "empresa", "LOJA");
        lancamento::Definir(ds, "cliente", "MARIA");
        lancamento::Definir(ds, "documento", documento);
        ds.fieldByName("datavencimento").setAsDate(Hoje.addDays(3));
        ds.fieldByName("valorprevisto").setAsFloat(25);
        ds.post();
    }
    // The rows of a query, each as its texts.
    std::vector<QStringList> linhas(const QString& sql)
    {
        std::vector<QStringList> saida;
        for (const auto& l : QvDbGlobal().Rede.query(sql).rows) {
            QStringList textos;
            for (const auto& v : l)
                textos << v.value_or(QString());
            saida.push_back(textos);
        }
        return saida;
    }
    const QDate Hoje{2024, 6, 12};
};
