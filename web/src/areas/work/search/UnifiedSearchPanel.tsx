import { Button, focusOnArrival, safeHref, TextField } from "../../../frame/design";
import "./search.css";
import { reportStatus, scorePercent, searchSources, showNoMatches, sourceInfo, switchCount, switchTooltip, texts } from "./model";
import { useUnifiedSearch } from "./useUnifiedSearch";
import { OutsideLink } from "../../../frame/page";

// One query across every connected source, with each source's outcome.
export default function UnifiedSearchPanel() {
  const { typed, setTyped, settled, enabled, toggle, results } = useUnifiedSearch();
  const reportFor = (key: string) => results.reports.find((r) => r.source === key);

  return (
    <div className="search-page" data-testid="page-search">
      <header>
        <h1>{texts.title}</h1>
        <p className="search-soft">{texts.intro}</p>
      </header>
      <TextField
        label="Search"
        hideLabel
        type="search"
        ref={focusOnArrival}
        className="search-input"
        placeholder={texts.placeholder}
        value={typed}
        onChange={(e) => setTyped(e.target.value)}
      />
      <div className="search-switches" role="group" aria-label="Sources">
        {searchSources.map((s) => {
          const on = enabled.includes(s.key);
          const report = reportFor(s.key);
          const count = switchCount(report);
          return (
            <Button key={s.key} className="search-switch" aria-pressed={on} title={switchTooltip(s.label, report)} onClick={() => toggle(s.key)}>
              <span aria-hidden>{s.icon}</span> {s.label}
              {count !== null && (
                <span className="search-count" data-testid={`count-${s.key}`}>
                  {count}
                </span>
              )}
            </Button>
          );
        })}
      </div>

      {results.searching && <p className="search-searching search-muted">{texts.searching}</p>}
      {results.error !== null && (
        <div role="alert" className="search-error">
          {results.error}
        </div>
      )}
      {showNoMatches(settled, results) && <p className="search-muted">{texts.noMatches}</p>}

      {results.hits.length > 0 && (
        <ol className="search-hits" aria-label="Results">
          {results.hits.map((hit, i) => {
            const source = sourceInfo(hit.source);
            // Only a vault hit may open the vault app; another source's obsidian: address stays text.
            const href = safeHref(hit.url, { allowObsidian: hit.source === "obsidian" });
            const score = scorePercent(hit.score);
            return (
              <li key={i} className="search-hit">
                <span aria-hidden className="search-hit-icon">
                  {source.icon}
                </span>
                <div className="search-hit-main">
                  <div className="search-hit-head">
                    {href ? (
                      <OutsideLink href={href} allowObsidian={hit.source === "obsidian"}>
                        {hit.title}
                      </OutsideLink>
                    ) : (
                      <span className="search-hit-title">{hit.title}</span>
                    )}
                    <span className="search-muted">{source.label}</span>
                    {score && <span className="search-muted">{score}</span>}
                  </div>
                  {hit.snippet && <p className="search-snippet search-soft">{hit.snippet}</p>}
                </div>
              </li>
            );
          })}
        </ol>
      )}

      {results.reports.length > 0 && (
        <div className="search-status search-muted" aria-label="Source status">
          <span>{texts.sourceStatus}</span>
          {results.reports.map((r) => (
            <span key={r.source} className="search-report">
              <span aria-hidden>{sourceInfo(r.source).icon}</span> {r.source} {reportStatus(r)}
            </span>
          ))}
        </div>
      )}
    </div>
  );
}
