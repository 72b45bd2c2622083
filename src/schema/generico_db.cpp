#include "schema/generico_db.h"

#include "core/db/table_repair.h"
#include "core/session/globais.h"
#include "schema/structuring.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

TGenericoDb* GenericoDb = nullptr;

namespace {

// A declared name or type read already lower-cased, as the definition keeps it: a plain ASCII
// text is read and lowered in one pass, anything else is read as UTF-8 and lowered after.
QString LidoEmMinusculas(const char* texto)
{
    if (!texto)
        return QString();
    const qsizetype n = qsizetype(std::strlen(texto));
    QString s(n, Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if (b >= 0x80)
            return MinusculasNome(QString::fromUtf8(texto, n));
        d[i] = QChar(char16_t(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b));
    }
    return s;
}

// A declared text as `ler` reads it, each text read once per thread and then shared: every run
// declares the same few thousand names and sizes again. Looked up by the text itself, never by
// where it lies, and only so many kept (a table of its own for each way of reading).
struct EspalharTexto
{
    using is_transparent = void;
    size_t operator()(std::string_view v) const noexcept { return std::hash<std::string_view>{}(v); }
};

template <QString (*ler)(const char*)>
QString LidoUmaVez(const char* texto)
{
    thread_local std::unordered_map<std::string, QString, EspalharTexto, std::equal_to<>> lidos;
    constexpr size_t Guardados = 16384;
    const std::string_view v(texto);
    if (const auto it = lidos.find(v); it != lidos.end())
        return it->second;
    QString lido = ler(texto);
    if (lidos.size() < Guardados)
        lidos.emplace(std::string(v), lido);
    return lido;
}

QString LidoComoEsta(const char* texto)
{
    return QString::fromUtf8(texto);
}

// A declared name as LidoEmMinusculas reads it.
QString NomeLido(const char* texto)
{
    return texto ? LidoUmaVez<LidoEmMinusculas>(texto) : QString();
}

// The type words the declarations use, each made once: thousands of columns name one of them.
QString TipoLido(const char* tipo)
{
    static const QString conhecidos[] = {
        QStringLiteral("varchar"), QStringLiteral("int"),      QStringLiteral("double"),
        QStringLiteral("date"),    QStringLiteral("datetime"), QStringLiteral("time"),
        QStringLiteral("text"),    QStringLiteral("blob"),     QStringLiteral("longblob"),
        QStringLiteral("char"),    QStringLiteral("integer"),  QStringLiteral("longtext"),
    };
    if (tipo) {
        // Measured once, not once per word it is compared with.
        const QLatin1StringView lido(tipo);
        for (const QString& conhecido : conhecidos)
            if (conhecido.size() == lido.size() && conhecido == lido)
                return conhecido;
    }
    return LidoEmMinusculas(tipo);
}

// A size as text, exactly as written ("060" apart from "60"); most columns have none.
QString TamanhoLido(const char* tamanho)
{
    static const QString nenhum = QString::fromUtf8("");
    if (!tamanho)
        return QString::fromUtf8(tamanho);
    return *tamanho ? LidoUmaVez<LidoComoEsta>(tamanho) : nenhum;
}

} // namespace

void DeclararColunas(std::span<const Coluna> colunas)
{
    bool primeira = true;
    for (const Coluna& c : colunas) {
        AdicionarCampoMinusculo(NomeLido(c.nome), TipoLido(c.tipo), TamanhoLido(c.tamanho), primeira);
        primeira = false;
    }
}

void RecriarTabelaTrabalho(const QString& tabela, Connection* conexao, const QString& campoChave)
{
    if (!TabelaComoNova(TipoBancoTmp, tabela))
        ExecutaSqlTmp("drop table if exists " + tabela);
    CriaArquivoSql(TipoBancoTmp, tabela, conexao, campoChave);
}

void DeclararColunas(std::initializer_list<ItemColuna> itens)
{
    std::vector<Coluna> colunas;
    for (const ItemColuna& i : itens) {
        if (i.grupo.empty())
            colunas.push_back(i.coluna);
        else
            colunas.insert(colunas.end(), i.grupo.begin(), i.grupo.end());
    }
    DeclararColunas(std::span<const Coluna>(colunas));
}

namespace {

// A table found missing by a routine is made by its declaration: a month's log table as the
// log declares it, a scratch table by the "tmp" group filtered to its name, any other by the
// routine that declares it; a table of this machine's own database that none declares by the
// local structuring.
class ReparoPorDeclaracao : public ReparoTabelas
{
public:
    void CriarTabelaAusente(const QString& tabela, const QString& tipoDado) override
    {
        const QString tipo = tipoDado.toLower();
        if (TabelaDeLog(tabela)) {
            ReparoTabelas::CriarTabelaAusente(tabela, tipo);
        } else if (tipo == "tmp") {
            EstruturarTabelas(NomeBancoTemporario(), "criação individual", "tmp", tabela, 1);
            EstruturarTabelas({}, {}, {}, {}, 80);
        } else if (!CriarTabelaDeclarada(tabela) && tipo != "rede") {
            EstruturarTabelasLocais();
        }
    }
};

} // namespace

void InstalarReparoTabelas()
{
    ReparoTabelas::instalar(std::make_unique<ReparoPorDeclaracao>());
}

TGenericoDb::TGenericoDb(QObject* parent) : QObject(parent)
{
    setObjectName("GenericoDb");
    InstalarReparoTabelas();
    ConfigSenha.setSql("select * from configgr");
    MoviTot.setSql("select * from movitot");
    Moviment.setSql("select * from moviment");
    DetalheFree.setSql("select * from configgr");
    ArqRedeFree.setSql("select * from itbalcao");
}

TGenericoDb& GenericoDbGlobal()
{
    if (!GenericoDb)
        GenericoDb = new TGenericoDb(); // lives until the end of the process, as the data module
    return *GenericoDb;
}

void TGenericoDb::AjusteEmpresaSetText(Field&, const QString&)
{
    MostrarMensagem("Este Campo não pode ser Alterado dessa Forma, é necessário definir a Empresa Acima !!!",
                    "Atenção", "OK");
}

void TGenericoDb::Maiusculas(Field& campo, const QString& texto)
{
    campo.setRaw(MaiusculasSql(texto));
}

void TGenericoDb::ReadOnly(Field&, const QString&)
{
    MostrarMensagem("Este campo não pode ser alterado !!! ", "Atenção", "OK");
}

void TGenericoDb::MoviTotScroll(Dataset&)
{
    QString descricao;
    if (MoviTot.active() && !MoviTot.isEmpty())
        if (Field* campo = MoviTot.findField("descricao"))
            descricao = campo->asString();
    AbrirSql(Moviment, &QvDbGlobal().Tmp,
             "select * from tempmoviment" + CodigoMaquina + " where Descricao=" + ColocarAspas(descricao) +
                 " order by Grupo");
}

void VerificarMargemGrupo(const QString& codigo, const QString& empresa, double valorUnitario)
{
    Dataset& serie = GenericoDbGlobal().SerieFree;
    if (!LocalizarRegistro(serie, &QvDbGlobal().Rede, "estoque", "Codigo;Empresa", codigo + ";" + empresa,
                           "grupo,precocompra")) {
        serie.close();
        return;
    }
    const QString grupo = serie.fieldByName("grupo").asString();
    const double precoCompra = serie.fieldByName("precocompra").asFloat();
    serie.close();
    if (grupo.isEmpty())
        return;
    const double margem =
        TextoParaValor(BuscarCampo("grupo", &QvDbGlobal().Rede, "descricao", grupo, "margemlucro"));
    if (margem <= 0 || precoCompra <= 0)
        return;
    // (price − cost) / cost × 100 < margin, worked out as (price − cost) × 100 < margin × cost on
    // exact decimals: a price giving exactly the group's margin passes.
    const Dinheiro custo = Dinheiro::deDouble(precoCompra);
    if ((Dinheiro::deDouble(valorUnitario) - custo) * Dinheiro::deInteiro(100) <
        Dinheiro::deDouble(margem) * custo)
        MostrarMensagem(
            NomeUsuario +
                ", a margem de lucro desse produto está inferior a margem definida na tabela de grupo !!!",
            "Atenção !!!", "OK");
}
