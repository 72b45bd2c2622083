#include "products/record/sincronizar_empresas.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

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

QString CondicaoEmpresas(const QStringList& empresas)
{
    QStringList termos;
    for (const QString& e : empresas)
        termos << "Empresa=" + ColocarAspas(e);
    return "(" + termos.join(" or ") + ")";
}

QString Numero(const QString& texto)
{
    return ValorSql(TextoParaValor(texto));
}

} // namespace

QStringList SqlSincronizarDescritivos(const SincronizacaoProduto& s, const ConfiguracaoSincronizacao& c)
{
    if (s.empresasVisiveis.size() < 2)
        return {};
    struct Campo
    {
        bool ligado;
        const char* coluna; // in the row maps (lower case)
        const char* escrita;
        bool numero;
        bool naoEmBranco;
    };
    const Campo campos[] = {
        {c.peso, "peso", "peso", true, true},
        {c.tipo, "tipoproduto", "tipoproduto", false, false},
        {c.unidade, "unidade", "unidade", false, false},
        {c.detalhada, "detalhada", "detalhada", false, false},
        {c.localizacao, "localizacao", "localizacao", false, false},
        {c.grupo, "grupo", "Grupo", false, true},
        {c.fornecedor, "fornecedor", "fornecedor", false, true},
        {c.subGrupo, "subgrupo", "SubGrupo", false, true},
        {c.ncm, "ncm", "ncm", false, true},
    };
    QStringList comandos;
    for (const Campo& campo : campos) {
        const QString novo = s.depois.value(campo.coluna);
        const QString antigo = s.antes.value(campo.coluna);
        if (!campo.ligado)
            continue;
        if (campo.numero ? TextoParaValor(novo) == TextoParaValor(antigo) : novo == antigo)
            continue;
        // A blank group, supplier or NCM and a zero weight are never copied.
        if (campo.naoEmBranco && (campo.numero ? TextoParaValor(novo) == 0 : novo.trimmed().isEmpty()))
            continue;
        comandos << QString("update estoque set ") + campo.escrita + "=" +
                        (campo.numero ? Numero(novo) : ColocarAspas(novo)) +
                        ",atualizadodatahora=" + s.momento + " where codigo=" + ColocarAspas(s.codigo) +
                        " and " + CondicaoEmpresas(s.empresasVisiveis);
    }
    return comandos;
}

QStringList PerguntarSincronizarPrecos(const SincronizacaoProduto& s, const ConfiguracaoSincronizacao& c)
{
    if (s.empresasVisiveis.size() < 2)
        return {};
    struct Tipo
    {
        const char* flag;
        bool preco;
        QString pergunta;
        QStringList colunas; // column to write, row map key
    };
    const QString u = NomeUsuario;
    const Tipo tipos[] = {
        {"PRECOCUSTO",
         true,
         u + ", deseja alterar o preço de custo em todas as empresas do grupo ??",
         {"precocusto"}},
        {"TRIBUTARIA",
         false,
         u + ", deseja alterar o situação tributária em todas as empresas do grupo ??",
         {"tributaria"}},
        {"TRIBUTARIACONSUMIDOR",
         false,
         u + ", deseja alterar o situação tributária consumidor em todas as empresas do grupo ??",
         {"tributariaconsumidor"}},
        {"PRECOCOMPRA",
         true,
         u + ", deseja alterar o preço de compra em todas as empresas do grupo ??",
         {"PrecoCompra"}},
        {"PRECOPROMOCAO",
         true,
         u + ", deseja alterar o preço de promoção em todas as empresas do grupo ??",
         {"PrecoPromocao"}},
        {"PRECOREVENDA",
         true,
         u + ", deseja alterar o preço de revenda em todas as empresas do grupo ??",
         {"PrecoRevenda", "MargemLucroRevenda"}},
        {"PRECOMINIMO",
         true,
         u + ", deseja alterar o preço de mínimo em todas as empresas do grupo ??",
         {"PrecoMinimo"}},
        {"PRECOPROMOCAOREVENDA",
         true,
         u + ", deseja alterar o preço de promoção de revenda em todas as empresas do grupo ??",
         {"PrecoPromocaoRevenda"}},
        {"CUSTOMEDIO",
         true,
         u + ", deseja alterar o custo médio em todas as empresas do grupo ??",
         {"CustoMedio"}},
        {"PRECOVENDA",
         true,
         "Deseja alterar o preço de venda em todas as empresas do grupo ??",
         {"PrecoVenda", "MargemLucro"}},
    };
    QStringList comandos;
    for (const Tipo& t : tipos) {
        if (!s.alterados.contains(t.flag) || (t.preco && c.naoSincronizarPreco))
            continue;
        if (MostrarMensagem(t.pergunta, "Atenção", "?", {.cor = Amarelo}) != "SIM")
            continue;
        QStringList valores;
        for (const QString& coluna : t.colunas) {
            const QString v = s.depois.value(coluna.toLower());
            valores << coluna + "=" + (t.preco ? Numero(v) : ColocarAspas(v));
        }
        for (const QString& empresa : s.empresasVisiveis) {
            if (empresa == s.empresa)
                continue;
            comandos << "update estoque set " + valores.join(",") + ",atualizadodatahora=" + s.momento +
                            " where codigo=" + ColocarAspas(s.codigo) +
                            " and empresa=" + ColocarAspas(empresa);
        }
    }
    return comandos;
}

void ExecutarSincronizacao(const QStringList& comandos)
{
    if (comandos.isEmpty())
        return;
    Connection& rede = QvDbGlobal().Rede;
    RunInTransaction(rede, [&] {
        for (const QString& comando : comandos)
            rede.execute(comando);
    });
}
