/*
 * Calls the operations of the older boleto family by name: the class name is looked up in a fixed
 * table, its bank description fetched, and the operation name resolved first in the shared
 * contract and then among the bank's own operations. ChamarOperacao is the path behind
 * BancoLegado, TRLBanco::Nome and TRLBTitulo::DigitoNossoNumero, with inputs and outputs passed as
 * pointers in ArgumentosOperacao and the answer in a Resultado. The typed wrappers take out the
 * one alternative they expect, so a handler and its wrapper must agree on that type. The title
 * list at the end owns its titles and checks each index.
 */
#include "boleto/legacy/familia.h"

#include "boleto/engine/excecoes.h"
#include "boleto/legacy/bancos.h"
#include "boleto/legacy/formatacao.h"

#include <array>

namespace boleto::legado {

namespace {

// Pairs a class name with the function that yields its description, so a description is fetched
// only when a lookup matches the name; listing the classes calls none of them.
struct ClasseBancoLegado
{
    const char* nome;
    const DescricaoBancoLegado& (*descricao)();
};

// The bank classes, fixed when the program is built: a lookup never finds a class that is not
// here, and nothing is registered at run time.
constexpr std::array<ClasseBancoLegado, 10> kClassesLegadas = {{
    {"TRLBanco001", &TRLBanco001},
    {"TRLBanco453", &TRLBanco453},
    {"TRLBanco409", &TRLBanco409},
    {"TRLBanco237", &TRLBanco237},
    {"TRLBanco399", &TRLBanco399},
    {"TRLBanco104", &TRLBanco104},
    {"TRLBanco341", &TRLBanco341},
    {"TRLBanco275", &TRLBanco275},
    {"TRLBanco356", &TRLBanco356},
    {"TRLBanco033", &TRLBanco033},
}};

[[noreturn]] void recusarArgumento(const DescricaoBancoLegado& b, const char* operacao, const char* falta)
{
    // All four texts go in with one arg call, so a percent sign and digit inside a bank name is
    // not taken for a placeholder. The missing thing has accents and is read as UTF-8; the
    // operation names are plain ASCII.
    throw BoletoError(QStringLiteral("A operação %1 do banco %2 - %3 precisa de %4.")
                          .arg(QString::fromLatin1(operacao), b.codigo, b.nome, QString::fromUtf8(falta)));
}

// The handlers that need a title get it here, so a missing one ends in a BoletoError and not in a
// null dereference; op only names the operation in that message.
const TRLBTitulo& tituloDe(const DescricaoBancoLegado& b, const ArgumentosOperacao& a, const char* op)
{
    if (!a.titulo)
        recusarArgumento(b, op, "um título");
    return *a.titulo;
}

// Both pointers are needed together, because the callers dereference the file and the lines right
// after this check.
void exigirArquivo(const DescricaoBancoLegado& b, const ArgumentosOperacao& a, const char* op)
{
    if (!a.arquivo || !a.linhas)
        recusarArgumento(b, op, "um arquivo de cobrança e uma lista de linhas");
}

Resultado opNome(const DescricaoBancoLegado& b, ArgumentosOperacao&)
{
    return b.nome;
}

Resultado opImagem(const DescricaoBancoLegado& b, ArgumentosOperacao&)
{
    // Has to arrive as a quint8: GetImagem and TRLBanco::Nome take out exactly that alternative,
    // and std::get throws on any other.
    return b.imagem;
}

Resultado opDigito(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    return b.digitoNossoNumero(tituloDe(b, a, "CalcularDigitoNossoNumero"));
}

Resultado opCampoLivre(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    return CampoLivreLegado(b, tituloDe(b, a, "GetCampoLivreCodigoBarra"));
}

Resultado opFormatar(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    const TRLBTitulo& t = tituloDe(b, a, "FormatarBoleto");
    if (!a.textos)
        recusarArgumento(b, "FormatarBoleto", "os textos de saída");
    b.formatarBoleto(t, *a.textos);
    // The output is already in the caller's texts; BancoLegado::FormatarBoleto drops this empty
    // result.
    return {};
}

Resultado opGerarRemessa(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    exigirArquivo(b, a, "GerarRemessa");
    return GerarRemessaLegada(b, *a.arquivo, *a.linhas);
}

Resultado opLerRetorno(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    exigirArquivo(b, a, "LerRetorno");
    return LerRetornoLegado(b, *a.arquivo, *a.linhas);
}

// The contract every bank class offers.
constexpr std::array<OperacaoLegada, 7> kContrato = {{
    {"GetNomeBanco", &opNome},
    {"GetImagem", &opImagem},
    {"GetCampoLivreCodigoBarra", &opCampoLivre},
    {"CalcularDigitoNossoNumero", &opDigito},
    {"FormatarBoleto", &opFormatar},
    {"GerarRemessa", &opGerarRemessa},
    {"LerRetorno", &opLerRetorno},
}};

// The contract is searched before the bank's own list, so a bank operation that carried a contract
// name would never be reached. Names must match exactly, case included. The pointer leads into one
// of the two tables, so it is good only as long as the description is.
const OperacaoLegada* operacaoDe(const DescricaoBancoLegado& b, const QString& nome)
{
    for (const OperacaoLegada& o : kContrato)
        if (nome == QLatin1String(o.nome))
            return &o;
    for (const OperacaoLegada& o : b.operacoes)
        if (nome == QLatin1String(o.nome))
            return &o;
    return nullptr;
}

} // namespace

// A longer code keeps its last three characters ("0341" gives TRLBanco341). An empty code gives
// TRLBanco000, which the table does not hold, so the lookup that follows finds nothing.
QString NomeClasseBanco(const QString& codigo)
{
    return QStringLiteral("TRLBanco") + FormatarCampo(codigo, 3, false, QLatin1Char('0'));
}

const DescricaoBancoLegado* ProcurarClasseBanco(const QString& nomeClasse)
{
    for (const ClasseBancoLegado& c : kClassesLegadas)
        if (nomeClasse == QLatin1String(c.nome))
            return &c.descricao();
    return nullptr;
}

QStringList ClassesRegistradas()
{
    QStringList r;
    for (const ClasseBancoLegado& c : kClassesLegadas)
        r << QString::fromLatin1(c.nome);
    return r;
}

// An unknown class gives an empty list here, where ChamarOperacao throws. The names come in the
// order operacaoDe searches them.
QStringList OperacoesDaClasse(const QString& nomeClasse)
{
    QStringList r;
    const DescricaoBancoLegado* b = ProcurarClasseBanco(nomeClasse);
    if (!b)
        return r;
    for (const OperacaoLegada& o : kContrato)
        r << QString::fromLatin1(o.nome);
    for (const OperacaoLegada& o : b->operacoes)
        r << QString::fromLatin1(o.nome);
    return r;
}

// Class and operation are resolved anew on each call, and the handler then checks its own
// arguments. The argument set is not const because handlers write results through its pointers.
Resultado ChamarOperacao(const QString& nomeClasse, const QString& operacao, ArgumentosOperacao& argumentos)
{
    const DescricaoBancoLegado* b = ProcurarClasseBanco(nomeClasse);
    if (!b)
        throw BoletoError(QStringLiteral("A classe de boleto %1 não está registrada.").arg(nomeClasse));
    const OperacaoLegada* o = operacaoDe(*b, operacao);
    if (!o)
        throw BoletoError(
            QStringLiteral("A classe de boleto %1 não tem a operação %2.").arg(nomeClasse, operacao));
    return o->executar(*b, argumentos);
}

BancoLegado BancoLegado::PorCodigo(const QString& codigo)
{
    const QString classe = NomeClasseBanco(codigo);
    // The lookup only proves that the class exists: the object keeps the name, not the
    // description, and Chamar looks it up again. The message shows the padded code, so "7" is
    // reported as 007.
    if (!ProcurarClasseBanco(classe))
        throw BoletoError(QStringLiteral("O banco %1 não está disponível")
                              .arg(FormatarCampo(codigo, 3, false, QLatin1Char('0'))));
    return BancoLegado(classe);
}

Resultado BancoLegado::Chamar(const QString& operacao, ArgumentosOperacao& argumentos) const
{
    return ChamarOperacao(classe_, operacao, argumentos);
}

QString BancoLegado::GetNomeBanco() const
{
    ArgumentosOperacao a;
    return std::get<QString>(Chamar(QStringLiteral("GetNomeBanco"), a));
}

quint8 BancoLegado::GetImagem() const
{
    ArgumentosOperacao a;
    return std::get<quint8>(Chamar(QStringLiteral("GetImagem"), a));
}

QString BancoLegado::CalcularDigitoNossoNumero(const TRLBTitulo& titulo) const
{
    ArgumentosOperacao a{.titulo = &titulo};
    return std::get<QString>(Chamar(QStringLiteral("CalcularDigitoNossoNumero"), a));
}

QString BancoLegado::GetCampoLivreCodigoBarra(const TRLBTitulo& titulo) const
{
    ArgumentosOperacao a{.titulo = &titulo};
    return std::get<QString>(Chamar(QStringLiteral("GetCampoLivreCodigoBarra"), a));
}

void BancoLegado::FormatarBoleto(const TRLBTitulo& titulo, TextosBoleto& textos) const
{
    ArgumentosOperacao a{.titulo = &titulo, .textos = &textos};
    Chamar(QStringLiteral("FormatarBoleto"), a);
}

bool BancoLegado::GerarRemessa(TRLBArquivoCobranca& arquivo, QStringList& linhas) const
{
    ArgumentosOperacao a{.arquivo = &arquivo, .linhas = &linhas};
    return std::get<bool>(Chamar(QStringLiteral("GerarRemessa"), a));
}

bool BancoLegado::LerRetorno(TRLBArquivoCobranca& arquivo, const QStringList& linhas) const
{
    // ArgumentosOperacao takes a list that can be changed, so the operation gets a copy and the
    // caller's lines stay as they were. QStringList shares its data until one side writes, which
    // keeps the copy cheap.
    QStringList copia = linhas;
    ArgumentosOperacao a{.arquivo = &arquivo, .linhas = &copia};
    return std::get<bool>(Chamar(QStringLiteral("LerRetorno"), a));
}

// The model's operations that go through the registry.

void TRLBanco::SetCodigo(const QString& codigo)
{
    const QString c = FormatarCampo(codigo, 3, false, QLatin1Char('0'));
    // An empty code, "0" and "1000" all come out as 000 and are stored as no code, the state
    // Digito tests for.
    codigo_ = c == QLatin1String("000") ? QString() : c;
}

QString TRLBanco::Digito() const
{
    // For 341: 1×2 + 4×3 + 3×4 = 26, remainder 4, digit 11 − 4 = 7.
    return codigo_.isEmpty() ? QString() : Modulo11(codigo_, 9);
}

QString TRLBanco::Nome()
{
    const QString classe = NomeClasseBanco(codigo_);
    const QString codigo = FormatarCampo(codigo_, 3, false, QLatin1Char('0'));
    // Looked up here first so that an unknown code is refused in terms of the bank, not of the
    // class as ChamarOperacao would word it.
    const DescricaoBancoLegado* b = ProcurarClasseBanco(classe);
    if (!b)
        throw BoletoError(QStringLiteral("O banco %1 não está disponível").arg(codigo));
    ArgumentosOperacao a;
    const QString nome = std::get<QString>(ChamarOperacao(classe, QStringLiteral("GetNomeBanco"), a));
    // Set only once the name was obtained, so a refused code leaves the earlier image in place.
    imagem_ = std::get<quint8>(ChamarOperacao(classe, QStringLiteral("GetImagem"), a));
    return nome;
}

QString TRLBTitulo::DigitoNossoNumero() const
{
    // Padded as in NomeClasseBanco, but kept apart because the message shows it too. An account
    // without a code asks for TRLBanco000 and is refused below.
    const QString codigo = FormatarCampo(Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0'));
    const QString classe = QStringLiteral("TRLBanco") + codigo;
    if (!ProcurarClasseBanco(classe))
        throw BoletoError(QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(codigo));
    ArgumentosOperacao a{.titulo = this};
    return std::get<QString>(ChamarOperacao(classe, QStringLiteral("CalcularDigitoNossoNumero"), a));
}

// The list holds pointers, so growing it moves those and not the titles: the reference stays good
// until Clear or the end of the list. The pointer must hold a title, as it is dereferenced on
// return.
TRLBTitulo& TListaTitulos::Adicionar(std::unique_ptr<TRLBTitulo> titulo)
{
    titulos_.push_back(std::move(titulo));
    return *titulos_.back();
}

// A const list still hands out titles that can be changed; its constness covers only which titles
// it holds.
TRLBTitulo& TListaTitulos::operator[](int indice) const
{
    return TituloDaLista(*this, indice);
}

TRLBTitulo& TituloDaLista(const TListaTitulos& lista, int indice)
{
    // Negative indices are stopped before the cast to size_t, and an empty list refuses every
    // index.
    if (indice < 0 || indice >= lista.Count())
        throw BoletoError(QStringLiteral("Não há título na posição %1 da lista (%2 títulos).")
                              .arg(indice)
                              .arg(lista.Count()));
    return *lista.titulos_[std::size_t(indice)];
}

// The copy is finished before the list is touched, so the source may be a title of the same list,
// and a failure while copying leaves the list as it was.
TRLBTitulo& AdicionarCopiaTitulo(TListaTitulos& lista, const TRLBTitulo& titulo)
{
    auto novo = std::make_unique<TRLBTitulo>();
    novo->CopiarDe(titulo);
    return lista.Adicionar(std::move(novo));
}

} // namespace boleto::legado
