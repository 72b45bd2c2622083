/*
 * Builds and runs the updates that carry a saved product's changes to the rows of the same code in
 * other companies. Descriptive fields are picked by comparing the row before and after the save
 * under the settings; prices and tax situations are picked by their change flags and the user's
 * answers. Both builders return statements and, in a parallel list, one notice per statement,
 * without writing anything themselves. The executor pairs the two lists by index, so they must
 * keep the same order and length when joined.
 */
#include "products/record/sincronizar_empresas.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

// Each switch is read once into plain values, so a setting changed later does not affect a copy
// already made.
ConfiguracaoSincronizacao ConfiguracaoSincronizacao::Ler()
{
    ConfiguracaoSincronizacao c;
    c.ncm = ConfigAtiva("estoquesincronizarncm");
    c.grupo = ConfigAtiva("estoquesincronizargrupo");
    c.subGrupo = ConfigAtiva("estoquesincronizarsubgrupo");
    c.fornecedor = ConfigAtiva("estoquesincronizarfornecedor");
    c.peso = ConfigAtiva("estoquesincronizarpeso");
    c.tipo = ConfigAtiva("estoquesincronizartipo");
    c.unidade = ConfigAtiva("estoquesincronizarunidade");
    c.detalhada = ConfigAtiva("estoquesincronizardetalhada");
    c.localizacao = ConfigAtiva("estoquesincronizarlocalizacao");
    c.naoSincronizarPreco = ConfigAtiva("estoquenaosincronizarpreco");
    return c;
}

namespace {

// The parentheses matter: the result follows "codigo=... and", and without them the "or" would
// make the update reach every product of the second company onward. An empty list would give "()",
// which is not valid SQL, so callers must pass at least one company.
QString CondicaoEmpresas(const QStringList& empresas)
{
    QStringList termos;
    for (const QString& e : empresas)
        termos << "Empresa=" + ColocarAspas(e);
    return "(" + termos.join(" or ") + ")";
}

// Passes through a number, so the statement receives the form ValorSql writes and not the text as
// the screen holds it.
QString Numero(const QString& texto)
{
    return ValorSql(TextoParaValor(texto));
}

} // namespace

QStringList SqlSincronizarDescritivos(const SincronizacaoProduto& s, const ConfiguracaoSincronizacao& c,
                                      QStringList* avisos)
{
    if (s.empresasVisiveis.size() < 2)
        return {};
    // One descriptive field: its switch, its key in the row maps and its name in the statement.
    // The flag numero makes both the comparison and the written value numeric; naoEmBranco stops
    // an empty new value from wiping the column in the other companies.
    struct Campo
    {
        bool ligado;
        const char* coluna; // in the row maps (lower case)
        const char* escrita;
        bool numero;
        bool naoEmBranco;
        const char* aviso = "";
    };
    const Campo campos[] = {
        {c.peso, "peso", "peso", true, true},
        {c.tipo, "tipoproduto", "tipoproduto", false, false},
        {c.unidade, "unidade", "unidade", false, false},
        {c.detalhada, "detalhada", "detalhada", false, false},
        {c.localizacao, "localizacao", "localizacao", false, false},
        {c.grupo, "grupo", "Grupo", false, true, "Sincronizando Grupo"},
        {c.fornecedor, "fornecedor", "fornecedor", false, true, "Sincronizando Fornecedor"},
        {c.subGrupo, "subgrupo", "SubGrupo", false, true, "Sincronizando Sub Grupo"},
        {c.ncm, "ncm", "ncm", false, true, "Sincronizando NCM"},
    };
    QStringList comandos;
    for (const Campo& campo : campos) {
        const QString novo = s.depois.value(campo.coluna);
        const QString antigo = s.antes.value(campo.coluna);
        if (!campo.ligado)
            continue;
        // Numbers are compared by value, so a weight retyped from "1,5" to "1,50" produces no
        // statement, though the texts differ.
        if (campo.numero ? TextoParaValor(novo) == TextoParaValor(antigo) : novo == antigo)
            continue;
        // A blank group, supplier or NCM and a zero weight are never copied.
        if (campo.naoEmBranco && (campo.numero ? TextoParaValor(novo) == 0 : novo.trimmed().isEmpty()))
            continue;
        // The moment is inserted as it stands because it already carries its quotes; the code and
        // the companies get theirs here.
        comandos << QString("update estoque set ") + campo.escrita + "=" +
                        (campo.numero ? Numero(novo) : ColocarAspas(novo)) +
                        ",atualizadodatahora=" + s.momento + " where codigo=" + ColocarAspas(s.codigo) +
                        " and " + CondicaoEmpresas(s.empresasVisiveis);
        // An empty notice is added too: it holds the place of its statement, and leaving it out
        // would shift every later notice to the wrong one.
        if (avisos)
            *avisos << QString::fromUtf8(campo.aviso);
    }
    return comandos;
}

QStringList PerguntarSincronizarPrecos(const SincronizacaoProduto& s, const ConfiguracaoSincronizacao& c,
                                       QStringList* avisos)
{
    if (s.empresasVisiveis.size() < 2)
        return {};
    // One question and what a "SIM" writes. The flag is looked up among the typed changes; preco
    // marks the entries that naoSincronizarPreco silences and whose values are written as numbers.
    // The tax situations have it false, so they are still asked with that setting on and are
    // written as quoted text.
    struct Tipo
    {
        const char* flag;
        bool preco;
        QString pergunta;
        QStringList colunas; // column to write, row map key
        QString aviso;       // followed by the company; empty: none
    };
    const QString u = NomeUsuario;
    const Tipo tipos[] = {
        {"PRECOCUSTO",
         true,
         u + ", deseja alterar o preço de custo em todas as empresas do grupo ??",
         {"precocusto"},
         "Alterando preço de custo na empresa = "},
        {"TRIBUTARIA",
         false,
         u + ", deseja alterar o situação tributária em todas as empresas do grupo ??",
         {"tributaria"},
         {}},
        {"TRIBUTARIACONSUMIDOR",
         false,
         u + ", deseja alterar o situação tributária consumidor em todas as empresas do grupo ??",
         {"tributariaconsumidor"},
         {}},
        {"PRECOCOMPRA",
         true,
         u + ", deseja alterar o preço de compra em todas as empresas do grupo ??",
         {"PrecoCompra"},
         "Alterando preço de compra na empresa = "},
        {"PRECOPROMOCAO",
         true,
         u + ", deseja alterar o preço de promoção em todas as empresas do grupo ??",
         {"PrecoPromocao"},
         "Alterando preço de promoção na empresa = "},
        {"PRECOREVENDA",
         true,
         u + ", deseja alterar o preço de revenda em todas as empresas do grupo ??",
         {"PrecoRevenda", "MargemLucroRevenda"},
         "Alterando preço de Revenda na empresa = "},
        {"PRECOMINIMO",
         true,
         u + ", deseja alterar o preço de mínimo em todas as empresas do grupo ??",
         {"PrecoMinimo"},
         "Alterando preço de mínimo na empresa = "},
        {"PRECOPROMOCAOREVENDA",
         true,
         u + ", deseja alterar o preço de promoção de revenda em todas as empresas do grupo ??",
         {"PrecoPromocaoRevenda"},
         "Alterando preço de promoção de revenda na empresa = "},
        {"CUSTOMEDIO",
         true,
         u + ", deseja alterar o custo médio em todas as empresas do grupo ??",
         {"CustoMedio"},
         "Alterando preço de custo médio na empresa = "},
        {"PRECOVENDA",
         true,
         "Deseja alterar o preço de venda em todas as empresas do grupo ??",
         {"PrecoVenda", "MargemLucro"},
         "Alterando preço de venda na empresa = "},
    };
    QStringList comandos;
    for (const Tipo& t : tipos) {
        if (!s.alterados.contains(t.flag) || (t.preco && c.naoSincronizarPreco))
            continue;
        // Any answer other than "SIM" skips this entry alone; the next question is still asked.
        if (MostrarMensagem(t.pergunta, "Atenção", "?", {.cor = Amarelo}) != "SIM")
            continue;
        QStringList valores;
        for (const QString& coluna : t.colunas) {
            // The list holds the names as written in the SQL, while the map keys are lower case:
            // "PrecoVenda" is read from "precovenda". Prices listed with a margin write both in
            // one statement, so the pair cannot be copied by halves.
            const QString v = s.depois.value(coluna.toLower());
            valores << coluna + "=" + (t.preco ? Numero(v) : ColocarAspas(v));
        }
        for (const QString& empresa : s.empresasVisiveis) {
            // With companies 1, 2 and 3 visible and the product saved in 1, one "SIM" gives two
            // statements, for 2 and 3.
            if (empresa == s.empresa)
                continue;
            comandos << "update estoque set " + valores.join(",") + ",atualizadodatahora=" + s.momento +
                            " where codigo=" + ColocarAspas(s.codigo) +
                            " and empresa=" + ColocarAspas(empresa);
            if (avisos)
                *avisos << (t.aviso.isEmpty() ? QString() : t.aviso + empresa);
        }
    }
    return comandos;
}

void ExecutarSincronizacao(const QStringList& comandos, const QStringList& avisos)
{
    // Leaves before the notice guard and the transaction are created, so an empty list does not
    // touch the connection.
    if (comandos.isEmpty())
        return;
    // A named local lasts until the function is left, also when a statement throws; a temporary
    // would end on this line, before the first notice appears.
    const AlertaAberto fechar({});
    Connection& rede = QvDbGlobal().Rede;
    RunInTransaction(rede, [&] {
        for (qsizetype i = 0; i < comandos.size(); ++i) {
            // The notices may be fewer than the statements, and by default there are none, so the
            // index is tested before the list is read.
            if (i < avisos.size() && !avisos.at(i).isEmpty())
                MostrarAlerta(avisos.at(i), 0);
            rede.execute(comandos.at(i));
        }
    });
}
