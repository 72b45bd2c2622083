/*
 * Finds Brazilian towns by code or by name in a table held in memory, which is filled from a cache
 * file and, for what the cache lacks, from the IBGE web service. A search first loads the states
 * and then the towns it needs, sorts the table by the key it searches, finds its place by binary
 * search and leaves the answer in cidades_. Newly fetched towns are written back to the cache at
 * once. The free functions at the end share a single table, so they hold a lock from before the
 * search until the answer has been copied.
 */
#include "fiscal/dfe/ibge.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <mutex>
#include <zlib.h>

namespace {

QString numero(double v)
{
    return QString::number(v, 'g', 15);
}

// A blank field is accepted, so a cache line is not dropped for lacking an area.
double lerDecimal(const QString& t, bool& ok)
{
    double v = 0;
    ok = TextoParaDecimal(t, v) || t.trimmed().isEmpty();
    return v;
}

// The localities of the whole country in JSON are a few megabytes.
constexpr qsizetype kLimiteRespostaDescompactada = 64 * 1024 * 1024;

// gzip, zlib and zip members are inflated; anything else (a member whose header points past the
// data, or that inflates beyond the limit, among them) is taken as it is.
QByteArray descompactar(const QByteArray& dados)
{
    // The bytes must be read as unsigned: a signed 0x8B would be negative and never equal the
    // constant.
    const auto b = [&](int i) { return static_cast<unsigned char>(dados.at(i)); };
    if (dados.size() < 4)
        return dados;
    // The window size also tells zlib which wrapper to expect: 16 added means gzip, a plain value
    // means zlib and a negative one means raw deflate.
    int janela = 0;
    qsizetype inicio = 0;
    if (b(0) == 0x1F && b(1) == 0x8B)
        janela = 16 + MAX_WBITS;
    else if (b(0) == 0x78 && (b(1) == 0x01 || b(1) == 0x5E || b(1) == 0x9C || b(1) == 0xDA))
        janela = MAX_WBITS;
    else if (b(0) == 'P' && b(1) == 'K' && b(2) == 3 && b(3) == 4 && dados.size() > 30) {
        janela = -MAX_WBITS; // raw deflate after the local file header
        // The local header has 30 fixed bytes, followed by a name and an extra field whose lengths
        // are little-endian at 26 and 28. With a name of 8 bytes and no extra field the data
        // begins at 38.
        inicio = 30 + (b(26) | b(27) << 8) + (b(28) | b(29) << 8);
    } else
        return dados;
    QByteArray saida;
    return Inflar(dados, janela, inicio, kLimiteRespostaDescompactada, saida) ? saida : dados;
}

// Descends one object per key and gives an empty object as soon as a step is absent or null, so
// callers can read a missing path without checks.
QJsonObject caminho(const QJsonObject& o, std::initializer_list<const char*> chaves)
{
    QJsonObject atual = o;
    for (const char* c : chaves) {
        const QJsonValue v = atual.value(QLatin1StringView(c));
        if (!v.isObject())
            return {};
        atual = v.toObject();
    }
    return atual;
}

} // namespace

// LerCache reads these fields back by position, so order and count must change in both places. The
// two-digit code comes first, which puts the first bar at index 2 and tells a state's line from a
// town's.
QString TZEDiIBGEUF::AsString() const
{
    return QStringList{QString::number(CodUF),    UF, Nome, SiglaRegiao, Regiao, numero(Area),
                       QString::number(Populacao)}
        .join(QLatin1Char('|'));
}

QString TZEDiIBGECidade::AsString() const
{
    return QStringList{QString::number(CodMunicipio), Municipio, QString::number(CodUF), UF, numero(Area),
                       QString::number(Populacao)}
        .join(QLatin1Char('|'));
}

TZEDiIBGE::TZEDiIBGE() : http_(std::make_unique<TDFeSSL>())
{
    http_->setSSLHttpLib(httpOpenSSL);
    http_->UseCertificateHTTP = false;
    http_->SSLType = LT_TLSv1_2;
    http_->TimeOut = 30000;
}

TZEDiIBGE::~TZEDiIBGE() = default;

QString TZEDiIBGE::CacheArquivo() const
{
    // A bare file name is placed in the program's folder, and the full path is kept for later
    // calls. An empty name stays empty and means there is no cache file.
    if (!cacheArquivo_.isEmpty() && !cacheArquivo_.contains(QLatin1Char('/')))
        cacheArquivo_ = QDir(ServicosDFeInstalados().PastaPrograma()).filePath(cacheArquivo_);
    return cacheArquivo_;
}

void TZEDiIBGE::setIgnorarCaixaEAcentos(bool v)
{
    if (v == ignorarCaixa_)
        return;
    ignorarCaixa_ = v;
    // The search keys in the table were made under the old setting; clearing the flag makes the
    // next CarregarUFs go through LerCache, which makes new keys for the lines it reads.
    cacheLido_ = false;
}

QString TZEDiIBGE::chaveBusca(const QString& nome) const
{
    // Town names and searched texts both pass through here, since they can only match when made
    // the same way.
    return ignorarCaixa_ ? TextoBusca(nome) : nome;
}

QString TZEDiIBGE::get(const QString& caminho)
{
    http_->ArquivoCAs = ArquivoCAs;
    const QString url = URLServico + caminho;
    http_->SSLHttpClass().Clear();
    http_->SSLHttpClass().ExecutarRequisicao(QStringLiteral("GET"), url);
    resposta_ = http_->SSLHttpClass().RespostaStream;
    const int status = http_->HTTPResultCode();
    if (status < 200 || status > 299)
        throw EZEDiIBGEException(QStringLiteral("Erro HTTP %1 ao consultar %2").arg(status).arg(url));
    return LerRespostaHTTP();
}

QString TZEDiIBGE::LerRespostaHTTP() const
{
    return QString::fromUtf8(descompactar(resposta_));
}

void TZEDiIBGE::ordenar(Ordem ordem)
{
    // The binary searches rely on this order, so whatever adds towns to the table must set ordem_
    // back to nenhuma, or the sort would be skipped.
    if (ordem_ == ordem)
        return;
    if (ordem == Ordem::codigo)
        std::stable_sort(tabela_.begin(), tabela_.end(),
                         [](const auto& a, const auto& b) { return a.CodMunicipio < b.CodMunicipio; });
    else
        std::stable_sort(tabela_.begin(), tabela_.end(),
                         [](const auto& a, const auto& b) { return a.MunicipioBusca < b.MunicipioBusca; });
    ordem_ = ordem;
}

void TZEDiIBGE::CarregarUFs()
{
    if (!cacheLido_)
        LerCache();
    // Brazil has 26 states and the Federal District. A cache with fewer of them makes the list be
    // fetched again.
    if (ufs_.size() >= 27)
        return;
    // The states whose towns are already in the table are remembered across the reload; otherwise
    // their towns would be fetched again and stand in the table twice.
    QStringList carregadas;
    for (const auto& u : ufs_)
        if (u.CidadesCarregadas)
            carregadas << u.UF;
    ufs_.clear();
    const QJsonArray lista =
        QJsonDocument::fromJson(get(QStringLiteral("/api/v1/localidades/estados/")).toUtf8()).array();
    for (const QJsonValue& v : lista) {
        const QJsonObject o = v.toObject();
        TZEDiIBGEUF u;
        u.CodUF = o.value(QStringLiteral("id")).toInt();
        u.UF = o.value(QStringLiteral("sigla")).toString();
        u.Nome = o.value(QStringLiteral("nome")).toString();
        const QJsonObject r = o.value(QStringLiteral("regiao")).toObject();
        u.SiglaRegiao = r.value(QStringLiteral("sigla")).toString();
        u.Regiao = r.value(QStringLiteral("nome")).toString();
        u.CidadesCarregadas = carregadas.contains(u.UF);
        ufs_.push_back(u);
    }
}

int TZEDiIBGE::CodigoDaUF(const QString& uf)
{
    if (ufs_.empty())
        CarregarUFs();
    const QString u = uf.toUpper();
    for (const auto& e : ufs_)
        if (e.UF == u)
            return e.CodUF;
    return -1;
}

void TZEDiIBGE::lerCidadesJson(const QString& json)
{
    const QJsonArray lista = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& v : lista) {
        const QJsonObject o = v.toObject();
        TZEDiIBGECidade c;
        c.CodMunicipio = o.value(QStringLiteral("id")).toInt();
        c.Municipio = o.value(QStringLiteral("nome")).toString();
        c.MunicipioBusca = chaveBusca(c.Municipio);
        QJsonObject uf = caminho(o, {"microrregiao", "mesorregiao", "UF"});
        // Some towns come without a microregion, which leaves the id at zero; their state is then
        // taken from the newer division into immediate regions.
        if (uf.value(QStringLiteral("id")).toInt() == 0)
            uf = caminho(o, {"regiao-imediata", "regiao-intermediaria", "UF"});
        c.CodUF = uf.value(QStringLiteral("id")).toInt();
        c.UF = uf.value(QStringLiteral("sigla")).toString();
        tabela_.push_back(c);
    }
    ordem_ = Ordem::nenhuma;
}

void TZEDiIBGE::CarregarCidadesUF(int codigoUF)
{
    CarregarUFs();
    auto it = std::find_if(ufs_.begin(), ufs_.end(), [&](const auto& u) { return u.CodUF == codigoUF; });
    if (it == ufs_.end())
        throw EZEDiIBGEException(QStringLiteral("Código da UF: %1 inválido").arg(codigoUF));
    if (it->CidadesCarregadas)
        return;
    lerCidadesJson(get(
        QStringLiteral("/api/v1/localidades/estados/%1/municipios").arg(codigoUF, 2, 10, QLatin1Char('0'))));
    // Set only after the request has succeeded, so a failed one is tried again by the next search.
    // The iterator is still valid because reading the towns changes tabela_ and not ufs_.
    it->CidadesCarregadas = true;
    GravarCache();
}

void TZEDiIBGE::CarregarTodasCidades()
{
    CarregarUFs();
    if (std::all_of(ufs_.begin(), ufs_.end(), [](const auto& u) { return u.CidadesCarregadas; }))
        return;
    // The answer holds the whole country, so towns loaded earlier state by state must go first or
    // they would be there twice.
    tabela_.clear();
    ordem_ = Ordem::nenhuma;
    lerCidadesJson(get(QStringLiteral("/api/v1/localidades/municipios")));
    for (auto& u : ufs_)
        u.CidadesCarregadas = true;
    GravarCache();
}

int TZEDiIBGE::BuscarPorCodigo(int codigo)
{
    // Cleared before anything can throw, so a failed search does not leave the previous answer
    // behind.
    cidades_.clear();
    if (codigo == 0)
        throw EZEDiIBGEException(QStringLiteral("Código do Município deve ser informado"));
    // The first two digits of a town's code are its state's: 3550308 gives 35, and only that
    // state's towns are loaded.
    CarregarCidadesUF(QString::number(codigo).left(2).toInt());
    ordenar(Ordem::codigo);
    auto it = std::lower_bound(tabela_.begin(), tabela_.end(), codigo,
                               [](const auto& c, int k) { return c.CodMunicipio < k; });
    // For a code not in the table lower_bound stops at the next higher one, hence the comparison.
    if (it != tabela_.end() && it->CodMunicipio == codigo)
        cidades_.push_back(*it);
    // The handler runs even when nothing was found.
    if (OnBuscaEfetuada)
        OnBuscaEfetuada(*this);
    return int(cidades_.size());
}

int TZEDiIBGE::BuscarPorNome(const QString& nome, const QString& uf, bool exata)
{
    cidades_.clear();
    if (nome.trimmed().isEmpty())
        throw EZEDiIBGEException(QStringLiteral("Nome do Município deve ser informado"));
    int codigoUF = 0;
    if (!uf.trimmed().isEmpty()) {
        codigoUF = CodigoDaUF(uf.trimmed());
        if (codigoUF == -1)
            throw EZEDiIBGEException(QStringLiteral("UF %1 não encontrada").arg(uf));
        CarregarCidadesUF(codigoUF);
    } else {
        CarregarTodasCidades();
    }
    const QString chave = chaveBusca(nome);
    ordenar(Ordem::busca);
    // Names with the same beginning stand together in this order. Among "Santa Rita", "Santa Rosa"
    // and "Santos", a search for "Santa R" starts at the first, takes two and stops at "Santos".
    auto it = std::lower_bound(tabela_.begin(), tabela_.end(), chave,
                               [](const auto& c, const QString& k) { return c.MunicipioBusca < k; });
    // Only names that begin with the text are found: the first name after a text that no town
    // bears is another town, whose code a note must not take.
    for (; it != tabela_.end(); ++it) {
        if (exata ? it->MunicipioBusca != chave : !it->MunicipioBusca.startsWith(chave))
            break;
        // A namesake in another state is passed over without ending the loop, as the one asked for
        // may come after it.
        if (codigoUF == 0 || it->CodUF == codigoUF) {
            cidades_.push_back(*it);
            if (exata)
                break;
        }
    }
    if (OnBuscaEfetuada)
        OnBuscaEfetuada(*this);
    return int(cidades_.size());
}

void TZEDiIBGE::LerCache()
{
    // Set before reading, so a missing or expired cache is not looked for again on every search.
    cacheLido_ = true;
    const QString arquivo = CacheArquivo();
    if (arquivo.isEmpty() && !OnLerCache)
        return;
    QStringList linhas;
    bool tratado = false;
    if (OnLerCache)
        OnLerCache(linhas, tratado);
    // A handler that sets tratado has supplied the lines itself; otherwise the lines of a readable
    // file replace whatever it put there.
    if (!tratado && QFileInfo::exists(arquivo)) {
        const QFileInfo info(arquivo);
        // Whole days of age, not the dates crossed since the file was written.
        if (CacheDiasValidade > 0 &&
            info.lastModified().secsTo(QDateTime::currentDateTime()) / 86400 > CacheDiasValidade) {
            QFile::remove(arquivo);
            return;
        }
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    if (linhas.isEmpty())
        return;
    ufs_.clear();
    tabela_.clear();
    ordem_ = Ordem::nenhuma;
    for (const QString& linha : linhas) {
        const QStringList c = linha.split(QLatin1Char('|'));
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        if (linha.indexOf(QLatin1Char('|')) == 2) {
            if (c.size() != 7)
                continue; // "Linha de UF inválida"
            TZEDiIBGEUF u;
            u.CodUF = c[0].toInt(&ok1);
            u.UF = c[1];
            u.Nome = c[2];
            u.SiglaRegiao = c[3];
            u.Regiao = c[4];
            u.Area = lerDecimal(c[5], ok2);
            u.Populacao = c[6].toLongLong(&ok3);
            // MontarLinhasCache writes a state only along with its towns, so a state found in the
            // cache has its towns there too.
            u.CidadesCarregadas = true;
            // A line with a number that cannot be read is dropped alone; the rest of the cache is
            // still used.
            if (ok1 && ok2 && ok3)
                ufs_.push_back(u);
        } else {
            if (c.size() != 6)
                continue; // "Linha de Cidade inválida"
            TZEDiIBGECidade m;
            m.CodMunicipio = c[0].toInt(&ok1);
            m.Municipio = c[1];
            m.CodUF = c[2].toInt(&ok2);
            m.UF = c[3];
            m.Area = lerDecimal(c[4], ok3);
            m.Populacao = c[5].toLongLong(&ok4);
            m.MunicipioBusca = chaveBusca(m.Municipio);
            if (ok1 && ok2 && ok3 && ok4)
                tabela_.push_back(m);
        }
    }
}

void TZEDiIBGE::MontarLinhasCache(QStringList& linhas)
{
    // Sorting by code brings each state's towns together, because the code begins with the
    // state's, so the state's line is written once, just before them.
    ordenar(Ordem::codigo);
    int anterior = -1;
    for (const auto& c : tabela_) {
        if (c.CodUF != anterior && c.CodUF > 0) {
            auto u =
                std::find_if(ufs_.begin(), ufs_.end(), [&](const auto& e) { return e.CodUF == c.CodUF; });
            if (u != ufs_.end())
                linhas << u->AsString();
        }
        anterior = c.CodUF;
        linhas << c.AsString();
    }
}

void TZEDiIBGE::GravarCache()
{
    const QString arquivo = CacheArquivo();
    if (arquivo.isEmpty() && !OnGravarCache)
        return;
    if (ufs_.empty())
        throw EZEDiIBGEException(QStringLiteral("Tabelas de UF não está na memória"));
    if (tabela_.empty())
        throw EZEDiIBGEException(QStringLiteral("Tabelas de Cidades não está na memória"));
    QStringList linhas;
    MontarLinhasCache(linhas);
    bool tratado = false;
    if (OnGravarCache)
        OnGravarCache(linhas, tratado);
    if (tratado || arquivo.isEmpty())
        return;
    // The text goes to a temporary file that replaces the old one only at commit, so an
    // interrupted write leaves the previous cache whole. If the file cannot be opened, the table
    // in memory still serves.
    QSaveFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        f.commit();
    }
}

// Gives the one table of the process, pointed at the cache in the given folder, or in the
// program's when that is blank; only the file's name is kept from the earlier path. It takes no
// lock itself, so a caller must hold TravaIBGE while using the table.
TZEDiIBGE& CarregarIBGE(const QString& pasta)
{
    static TZEDiIBGE ibge;
    QString p = pasta.trimmed().isEmpty() ? ServicosDFeInstalados().PastaPrograma() : pasta.trimmed();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    QString nome = QFileInfo(ibge.CacheArquivo()).fileName();
    if (nome.isEmpty())
        nome = QStringLiteral("ZEDiIBGE.txt");
    ibge.setCacheArquivo(p + nome);
    return ibge;
}

namespace {

// The shared table answers one lookup at a time: a lookup sorts it, loads states into it and leaves
// its answer in it, and two notes may be written at once (the cash desk's and the one sent again
// behind it).
std::mutex& TravaIBGE()
{
    static std::mutex trava;
    return trava;
}

} // namespace

QString ObterNomeMunicipio(int codigo, QString& uf, const QString& pasta, bool levantaExcecao)
{
    uf.clear();
    // A code whose first two digits are no state is answered with an empty name before the lock is
    // taken or anything is loaded.
    if (!ValidarCodigoUF(QString::number(codigo).left(2).toInt()))
        return {};
    const std::lock_guard trava(TravaIBGE());
    TZEDiIBGE& ibge = CarregarIBGE(pasta);
    try {
        if (ibge.BuscarPorCodigo(codigo) > 0) {
            uf = ibge.Cidades().front().UF;
            return ibge.Cidades().front().Municipio;
        }
    } catch (const EZEDiException& e) {
        // Without levantaExcecao a failed query looks like an unknown town: the name and uf are
        // both empty.
        if (levantaExcecao)
            throw EZEDiDFeException(e.Mensagem());
    }
    return {};
}

int ObterCodigoMunicipio(const QString& nome, const QString& uf, const QString& pasta)
{
    const std::lock_guard trava(TravaIBGE());
    TZEDiIBGE& ibge = CarregarIBGE(pasta);
    // The search is by beginning, so a shortened name gives the first town in name order that
    // starts with it, and zero means none does. Errors are not caught here and reach the caller.
    return ibge.BuscarPorNome(nome, uf, false) > 0 ? ibge.Cidades().front().CodMunicipio : 0;
}
