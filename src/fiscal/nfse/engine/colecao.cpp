#include "fiscal/nfse/engine/colecao.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"

int TznParams::indice(const QString& nome) const
{
    const QString n = nome.trimmed();
    for (int i = 0; i < int(linhas_.size()); ++i)
        if (linhas_[i].first.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TznParams::RegisterParam(const QString& nome, const QString& padrao)
{
    if (indice(nome) >= 0)
        Lancar<EznNFSeCollectionException>(QStringLiteral("Parâmetro \"%1\" já foi registrado.").arg(nome));
    linhas_.emplace_back(nome.trimmed(), padrao.trimmed());
}

void TznParams::SetParamValue(const QString& nome, const QString& valor)
{
    const int i = indice(nome);
    if (i < 0)
        Lancar<EznNFSeCollectionException>(
            QStringLiteral("Não foi encontrado nenhum parâmetro com o nome \"%1\"").arg(nome));
    linhas_[i].second = valor;
}

QString TznParams::ReadParamValue(const QString& nome, bool obrigatorio, const QString& padrao) const
{
    if (nome.trimmed().isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Nome do parâmetro está vazio"));
    const int i = indice(nome);
    if (i < 0)
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Parâmetro \"%1\" não foi encontrado ou não possui valor").arg(nome.trimmed()));
    const QString valor = linhas_[i].second;
    if (obrigatorio && valor.trimmed().isEmpty()) {
        if (padrao.trimmed().isEmpty())
            Lancar<EznNFSeCheckParams>(
                QStringLiteral("Parâmetro \"%1\" não possui valor").arg(nome.trimmed()));
        return padrao;
    }
    return valor;
}

bool TznParams::ParamExists(const QString& nome) const
{
    return indice(nome) >= 0;
}

QString TznParams::GetParamLine(int i) const
{
    return linhas_.at(i).first + QLatin1Char('=') + linhas_.at(i).second;
}

void TznParams::SetParamLine(int i, const QString& linha)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    linhas_.at(i) = igual < 0 ? std::make_pair(linha, QString())
                              : std::make_pair(linha.left(igual), linha.mid(igual + 1));
}

QString TznParams::Texto() const
{
    QStringList r;
    for (int i = 0; i < ParamCount(); ++i)
        r << GetParamLine(i);
    return r.join(QLatin1Char('|'));
}

QStringList TznParams::ValoresCredenciais() const
{
    QStringList r;
    for (const auto& [nome, valor] : linhas_)
        if (Credencial(nome) && !valor.isEmpty())
            r << valor;
    static const QString kExtras = QStringLiteral("extras:");
    for (const QString& nome : credenciais_) {
        if (!nome.startsWith(kExtras))
            continue;
        const QString valor =
            ObterParametroExtra(GetParamValue(QStringLiteral("Extras")), nome.mid(kExtras.size()), false);
        if (!valor.trimmed().isEmpty())
            r << valor << valor.trimmed();
    }
    return r;
}

void TznCollectionItem::Inicializar()
{
    RegisterParams();
    response_.clear();
}

QString TznCollectionItem::GetResponse() const
{
    if (response_.contains(QStringLiteral("<![CDATA[")))
        return QString(response_).replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
    return response_;
}

void TznCollectionItem::Execute(TznCustomNFSe&) {}

void TznXMLItem::RegisterParams()
{
    TznCollectionItem::RegisterParams();
    Parametros().RegisterParam(QStringLiteral("XML"));
}

QString TznXMLItem::TratarAcentos(const QString& texto, bool remover)
{
    if (!remover)
        return texto;
    // Only letters with diacritics change: markup and line breaks stay as they are.
    QString r = texto;
    bool muda = false;
    for (const QChar c : r)
        if (c.unicode() > 0x7f) {
            muda = true;
            break;
        }
    if (!muda)
        return r;
    for (QChar& c : r) {
        if (c.unicode() <= 0x7f)
            continue;
        const QString base = RetirarAcentos(QString(c));
        c = base.isEmpty() ? QLatin1Char(' ') : base.at(0);
    }
    return r;
}

void TznCollectionItemsList::RegisterItem(std::unique_ptr<TznCollectionItem> item, const QString& apelido,
                                          bool substituir)
{
    const QString efetivo = apelido.trimmed().isEmpty() ? item->NomeClasse() : apelido.trimmed();
    for (auto it = itens_.begin(); it != itens_.end(); ++it) {
        if (it->first.compare(efetivo, Qt::CaseInsensitive) != 0)
            continue;
        if (!substituir)
            Lancar<EznNFSeCollectionException>(
                QStringLiteral("O apelido \"%1\" já está em uso").arg(efetivo));
        itens_.erase(it);
        break;
    }
    item->Inicializar();
    itens_.emplace_back(efetivo, std::move(item));
}

TznCollectionItem& TznCollectionItemsList::GetItem(const QString& apelido) const
{
    for (const auto& [nome, item] : itens_)
        if (nome.compare(apelido.trimmed(), Qt::CaseInsensitive) == 0)
            return *item;
    Lancar<EznNFSeCollectionException>(QStringLiteral("Comando \"%1\" não foi encontrado").arg(apelido));
}

bool TznCollectionItemsList::Existe(const QString& apelido) const
{
    for (const auto& [nome, item] : itens_)
        if (nome.compare(apelido.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList TznCollectionItemsList::Apelidos() const
{
    QStringList r;
    for (const auto& [nome, item] : itens_)
        r << nome;
    return r;
}

TznCollectionFactory& TznCollectionFactory::Instancia()
{
    static TznCollectionFactory f;
    return f;
}

void TznCollectionFactory::RegisterCollection(const QString& nome, TznFabricaColecao fabrica)
{
    if (nome.trimmed().isEmpty())
        Lancar<EznNFSeCollectionException>(QStringLiteral("Nome da coleção está vazio"));
    if (Registrada(nome))
        Lancar<EznNFSeCollectionException>(QStringLiteral("Coleção \"%1\" já foi registrada.").arg(nome));
    registro_.emplace_back(nome, std::move(fabrica));
}

std::unique_ptr<TznCollection> TznCollectionFactory::CreateCollection(const QString& nome) const
{
    for (const auto& [n, fabrica] : registro_) {
        if (n.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        std::unique_ptr<TznCollection> c = fabrica();
        c->RegisterItems();
        c->Name = nome;
        return c;
    }
    Lancar<EznNFSeCollectionException>(QStringLiteral("Coleção \"%1\" não foi encontrada.").arg(nome));
}

bool TznCollectionFactory::Registrada(const QString& nome) const
{
    for (const auto& [n, f] : registro_)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList TznCollectionFactory::Nomes() const
{
    QStringList r;
    for (const auto& [n, f] : registro_)
        r << n;
    return r;
}

void TznCollectionFactory::RemoverRegistro(const QString& nome)
{
    std::erase_if(registro_, [&](const auto& e) { return e.first.compare(nome, Qt::CaseInsensitive) == 0; });
}
